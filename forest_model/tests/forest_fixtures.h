/*
 * Provides two sibling element classes, one with three properties published by name and one with
 * none, so that class filters and property lookups have something to pass over, and a set of the
 * first class that uses the name prefix ODD.
 */
#pragma once
// Small element and set classes for the tests of the forest base classes.
#include <string>

#include "forest_model/forest_set.h"

namespace forest_test {

class TZkusebniPrvek : public Derive<TZkusebniPrvek, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
    std::string Kod;
    std::string Text;
    double Plocha = 0;
    static void Publish(TPublisher<TZkusebniPrvek>& p) {
        p.Prop("Kod", &TZkusebniPrvek::Kod);
        p.Prop("Text", &TZkusebniPrvek::Text);
        p.Prop("Plocha", &TZkusebniPrvek::Plocha);
    }
};

class TJinyPrvek : public Derive<TJinyPrvek, TObecnyLesniPrvek> {
public:
    using Derive::Derive;
};

class TZkusebniMN : public TMnozinaTridy<TZkusebniMN, TZkusebniPrvek> {
public:
    TZkusebniMN() : TMnozinaTridy("ODD") {}
    explicit TZkusebniMN(TEnvelopeTag t) : TMnozinaTridy(t) {}
};

}  // namespace forest_test
