/*
 * Lays out a JSON value as text over several lines by walking it recursively, two spaces per
 * level. Objects and arrays are written here piece by piece, while scalars and keys go through the
 * library's serializer. For example, {"a":[1]} puts "a" after two spaces and 1 after four.
 */
#include "framework/profile/JsonService.h"

namespace Brennic::External::Profile {

namespace {

void Indent(std::string& out, int depth) {
    out.push_back('\n');
    out.append(static_cast<size_t>(depth) * 2, ' ');
}

void WriteIndented(const boost::json::value& value, std::string& out, int depth) {
    if (value.is_object()) {
        const auto& object = value.get_object();
        // Returns early so an empty object stays "{}" instead of being split over two lines.
        if (object.empty()) {
            out += "{}";
            return;
        }
        out.push_back('{');
        bool first = true;
        for (const auto& member : object) {
            if (!first)
                out.push_back(',');
            first = false;
            Indent(out, depth + 1);
            // Wrapping the key in a value makes the serializer add the quotes and escape special
            // characters.
            out += boost::json::serialize(boost::json::value(member.key()));
            out += ": ";
            WriteIndented(member.value(), out, depth + 1);
        }
        // Back at the container's own depth, so the closing brace lines up with the line that
        // opened it.
        Indent(out, depth);
        out.push_back('}');
    } else if (value.is_array()) {
        const auto& array = value.get_array();
        if (array.empty()) {
            out += "[]";
            return;
        }
        out.push_back('[');
        bool first = true;
        for (const auto& element : array) {
            if (!first)
                out.push_back(',');
            first = false;
            Indent(out, depth + 1);
            WriteIndented(element, out, depth + 1);
        }
        Indent(out, depth);
        out.push_back(']');
    } else {
        out += boost::json::serialize(value);
    }
}

}  // namespace

std::string JsonService::Indented(const boost::json::value& value) {
    std::string out;
    WriteIndented(value, out, 0);
    return out;
}

}  // namespace Brennic::External::Profile
