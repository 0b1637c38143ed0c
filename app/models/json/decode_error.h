#pragma once
// The one failure of reading a reply: a value of a type its reader refuses, or a body that is
// not a JSON object. The message names the key path ("data[2].user_images: expected a list,
// got an object"), built on the way out as each enclosing record adds its key.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace bx::json {

class DecodeError : public std::exception {
public:
    explicit DecodeError(std::string reason);

    // "<path>: <reason>", or the reason alone at the top level.
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& path() const noexcept { return path_; }
    const std::string& reason() const noexcept { return reason_; }

    // Called by the enclosing record or list while the error travels out.
    void prependKey(std::string_view key);
    void prependIndex(std::size_t index);

private:
    void prependSegment(std::string segment);

    std::string reason_;
    std::string path_;
    std::string message_;
};

} // namespace bx::json
