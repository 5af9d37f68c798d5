#include "platform/rtl/exception.h"
