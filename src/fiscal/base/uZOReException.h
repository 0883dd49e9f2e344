#pragma once
// The component base's failure (conversions of fiscal codes raise it; the engine's own failures
// derive from it) and the document object's failure.
#include "core/Exceptions.h"

namespace zunfo {

class EZOReException : public Exception {
public:
    using Exception::Exception;
};

// Every refusal of the XML document object; parse and save errors carry libxml2's message.
class EZOReXmlException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace zunfo
