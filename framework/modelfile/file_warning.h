#pragma once
// Warnings and errors of the model-file writers and readers: text messages with code 8, which
// also go to the warning log.
#include <string>

class TElement;

void PostFileWarning(TElement* sender, const std::string& text);
