#include "framework/modelfile/file_warning.h"

#include "framework/core/element.h"
#include "framework/world/messages.h"

void PostFileWarning(TElement* sender, const std::string& text) {
    // The message classes plug into the element layer once; make sure they have.
    quira_messages::Install();
    sender->PostTextMessage(8, text, nullptr);
}
