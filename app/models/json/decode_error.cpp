#include "app/models/json/decode_error.h"

namespace bx::json {

DecodeError::DecodeError(std::string reason) : reason_(std::move(reason)), message_(reason_) {}

void DecodeError::prependKey(std::string_view key) { prependSegment(std::string(key)); }

void DecodeError::prependIndex(std::size_t index)
{
    prependSegment("[" + std::to_string(index) + "]");
}

void DecodeError::prependSegment(std::string segment)
{
    if (path_.empty())
        path_ = std::move(segment);
    else if (path_.front() == '[')
        path_ = std::move(segment) + path_;
    else
        path_ = std::move(segment) + "." + path_;
    message_ = path_ + ": " + reason_;
}

} // namespace bx::json
