#pragma once
// Just enough JSON for pelmora-cli's answers: one object per run, written in order.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pelmora::cli {

class Output;

// text as a JSON string, quotes included. Bytes that are no valid UTF-8 become U+FFFD, so a
// stray byte typed on the command line cannot make the document unreadable, and control
// characters (DEL and C1 too) are \u escapes, so that a document shown raw steers no terminal.
std::string jsonString(std::string_view text);

// An object built member by member: {"key":value,...}.
class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view text);
    JsonObject& add(std::string_view key, const char* text) {
        return add(key, std::string_view(text));
    }
    JsonObject& add(std::string_view key, std::int64_t number);
    JsonObject& add(std::string_view key, int number) { return add(key, std::int64_t{number}); }
    JsonObject& addRaw(std::string_view key, std::string_view json); // an object or array
    // The object so far without its closing brace, for a member that is streamed after it.
    std::string open() const { return body_.empty() ? "{" : "{" + body_ + ","; }
    std::string str() const { return "{" + body_ + "}"; }

private:
    void key(std::string_view name);
    std::string body_;
};

// object as one document on a line of its own. With streamMember, a last member named key
// follows, written straight to out by streamMember: a list of millions of subnets is never
// held in memory.
void writeJsonDocument(Output& out, const JsonObject& object, std::string_view key = {},
                       const std::function<void()>& streamMember = {});

} // namespace pelmora::cli
