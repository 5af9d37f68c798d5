/*
 * Passes text conversion on to the rtl functions and turns their EUnknownCodePage into
 * paradox::Error with the same message, so callers need to catch only the engine's error for an
 * unknown code page.
 */
#include "platform/paradox/codepage.h"

#include "platform/paradox/error.h"
#include "platform/rtl/code_page.h"

namespace paradox {

std::string DecodeText(int codePage, std::string_view bytes) {
    try {
        return rtl::DecodeText(codePage, bytes);
    } catch (const rtl::EUnknownCodePage& e) {
        throw Error("", e.Message);
    }
}

std::string EncodeText(int codePage, std::string_view utf8) {
    try {
        return rtl::EncodeText(codePage, utf8);
    } catch (const rtl::EUnknownCodePage& e) {
        throw Error("", e.Message);
    }
}

bool IsKnownCodePage(int codePage) { return rtl::IsKnownCodePage(codePage); }

}  // namespace paradox
