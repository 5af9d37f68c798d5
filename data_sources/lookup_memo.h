#pragma once
// A look-up remembered by its key, in a table of 2^Bity pairs of places: a key falls into one
// pair by its hash and displaces the pair's less recently used place, so that two keys that
// keep falling into the same pair (their hashes are of addresses, which move from build to
// build) do not drive each other out at every turn.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

template <class Klic, class Hodnota, int Bity>
class TPametHledani {
public:
    // The value remembered for klic, else najdi() remembered for it.
    template <class F>
    Hodnota Najdi(const Klic& klic, std::uint64_t hash, F&& najdi) {
        Par& p = pary_[static_cast<std::size_t>((hash ^ (hash >> 29)) * 0x94D049BB133111EBull >> (64 - Bity))];
        if (p.plne[0] && p.klic[0] == klic) return p.hodnota[0];
        if (p.plne[1] && p.klic[1] == klic) {
            std::swap(p.klic[0], p.klic[1]);
            std::swap(p.hodnota[0], p.hodnota[1]);
            std::swap(p.plne[0], p.plne[1]);
            return p.hodnota[0];
        }
        Hodnota nova = najdi();
        p.klic[1] = std::move(p.klic[0]);
        p.hodnota[1] = std::move(p.hodnota[0]);
        p.plne[1] = p.plne[0];
        p.klic[0] = klic;
        p.hodnota[0] = nova;
        p.plne[0] = true;
        return nova;
    }

private:
    struct Par {
        Klic klic[2]{};
        Hodnota hodnota[2]{};
        bool plne[2] = {false, false};
    };
    std::array<Par, std::size_t{1} << Bity> pary_{};
};
