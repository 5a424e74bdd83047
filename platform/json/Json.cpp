// Errors, the shared key and enumerator rules, and writing (a Boost.JSON value, then text).

#include "platform/json/Json.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Engine::Json {

namespace json = boost::json;

// The base is initialised before the members, so the message copies both texts before the moves
// below empty them. An empty path, the document root, gives "at : reason".
Error::Error(std::string path, std::string reason)
    : std::runtime_error("at " + path + ": " + reason), path(std::move(path)), reason(std::move(reason)) {}

AbsentDocument::AbsentDocument() : Error("", "the document is absent (empty or null)") {}

// Error is built first, from copies of `where` and `detail`; only then are the parameters moved
// into the members.
SyntaxError::SyntaxError(std::size_t offset, std::string detail, std::vector<PathStep> where)
    : Error(FormatPath(where), "invalid JSON at offset " + std::to_string(offset) + ": " + detail),
      offset(offset),
      detail(std::move(detail)),
      where(std::move(where)) {}

// Trims JSON white space at both ends and compares what is left: in "  null " first is 2 and last
// is 5, so the four characters "null" are compared. A quoted "null" is a string and therefore a
// document.
bool IsAbsent(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return true;
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1) == "null";
}

namespace detail {

namespace {

void AppendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";  // JSON has no infinity or NaN
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so the result's error code needs no check. A whole double loses its fraction: 1.0 is written
    // as 1.
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
}

void Indent(std::string& out, int depth) {
    out.push_back('\n');
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// `v` as text: on one line when `depth` is negative, else over several lines, two spaces a level.
void AppendValue(std::string& out, const json::value& v, int depth) {
    switch (v.kind()) {
        case json::kind::null:
            out += "null";
            return;
        case json::kind::bool_:
            out += v.get_bool() ? "true" : "false";
            return;
        case json::kind::int64:
            out += std::to_string(v.get_int64());
            return;
        case json::kind::uint64:
            out += std::to_string(v.get_uint64());
            return;
        case json::kind::double_:
            AppendNumber(out, v.get_double());
            return;
        // Boost.JSON adds the quotes and the escapes, for keys below as well.
        case json::kind::string:
            out += json::serialize(v.get_string());
            return;
        case json::kind::array: {
            const json::array& array = v.get_array();
            if (array.empty()) {
                out += "[]";
                return;
            }
            out += '[';
            bool first = true;
            for (const json::value& e : array) {
                if (!first)
                    out += ',';
                first = false;
                if (depth >= 0)
                    Indent(out, depth + 1);
                // A negative depth is passed on unchanged. Adding one to -1 would give 0 and
                // switch indentation on inside the first nested value.
                AppendValue(out, e, depth >= 0 ? depth + 1 : depth);
            }
            if (depth >= 0)
                Indent(out, depth);
            out += ']';
            return;
        }
        case json::kind::object: {
            const json::object& object = v.get_object();
            if (object.empty()) {
                out += "{}";
                return;
            }
            out += '{';
            bool first = true;
            for (const json::key_value_pair& kv : object) {
                if (!first)
                    out += ',';
                first = false;
                if (depth >= 0)
                    Indent(out, depth + 1);
                out += json::serialize(kv.key());
                out += depth >= 0 ? ": " : ":";
                AppendValue(out, kv.value(), depth >= 0 ? depth + 1 : depth);
            }
            if (depth >= 0)
                Indent(out, depth);
            out += '}';
            return;
        }
    }
}

std::string Serialize(const json::value& v, bool indented) {
    std::string out;
    AppendValue(out, v, indented ? 0 : -1);
    return out;
}

}  // namespace

// The whole key must be a decimal number: "12x", "+5" and " 5" are refused, while "07" reads as 7
// and so names the same entry as "7".
std::int64_t SignedFromKey(std::string_view key, std::int64_t min, std::int64_t max, Context& c) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // Range is tested first so that a number too long for 64 bits is reported as out of range, not
    // as a non-integer. For bounds -128 and 127, "300" fails here through the second half of the
    // test.
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && end == key.data() + key.size() && (n < min || n > max)))
        c.Fail("key is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    if (ec != std::errc() || end != key.data() + key.size() || key.empty())
        c.Fail("expected an integer key");
    return n;
}

// Works as SignedFromKey does, but from_chars takes no minus sign for an unsigned type, so "-1" is
// reported as not being an integer.
std::uint64_t UnsignedFromKey(std::string_view key, std::uint64_t max, Context& c) {
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && end == key.data() + key.size() && n > max))
        c.Fail("key is out of range [0, " + std::to_string(max) + "]");
    if (ec != std::errc() || end != key.data() + key.size() || key.empty())
        c.Fail("expected an integer key");
    return n;
}

std::string SignedKey(std::int64_t n) {
    return std::to_string(n);
}
std::string UnsignedKey(std::uint64_t n) {
    return std::to_string(n);
}

// Names are tried first, then decimal text. A number need only fit the info's min and max, not
// match an entry, so the numbers EnumKey writes for unnamed values read back.
std::int64_t EnumFromKey(std::string_view key, const EnumInfo& info, Context& c) {
    for (std::size_t i = 0; i < info.count; ++i)
        if (info.entries[i].name == key)
            return info.entries[i].value;
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (key.empty() || ec != std::errc() || end != key.data() + key.size() || n < info.min || n > info.max)
        c.Fail("expected an enumerator key");
    return n;
}

// When several entries share a value, the first in the table gives the name.
std::string EnumKey(std::int64_t n, const EnumInfo& info) {
    for (std::size_t i = 0; i < info.count; ++i)
        if (info.entries[i].value == n)
            return std::string(info.entries[i].name);
    return std::to_string(n);  // a value without a name keeps its number
}

// Only the view is stored, so the tag's text must outlive the set.
void TagSet::Add(std::string_view tag) {
    if (!tag.empty() && !Contains(tag))
        tags.push_back(tag);
}

bool TagSet::Contains(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Compares the type_info objects, not their addresses, which may differ for one type. The type is
// recorded before CollectTags walks its members, which is what ends the recursion in a class that
// contains itself.
bool TagSet::FirstVisit(const std::type_info& type) {
    for (const std::type_info* seen : visited)
        if (*seen == type)
            return false;
    visited.push_back(&type);
    return true;
}

}  // namespace detail

// The value under construction: a stack of unfinished containers, innermost last, and the finished
// result. A container joins its parent only when it is closed.
struct Writer::Tree {
    // A list or object being filled.
    struct Open {
        json::value value;
        std::string key;       // an object's next name
        std::string_view tag;  // a list's tag, when it is wrapped
    };
    std::vector<Open> open;
    // Set when a value is placed with nothing open, so it stays null until the outermost container
    // ends.
    json::value root;

    // Every finished value, scalar or container, enters the tree here: appended to an open list,
    // or stored under the open object's current key, replacing an earlier member of that name.
    void Place(json::value&& v) {
        if (open.empty()) {
            root = std::move(v);
            return;
        }
        Open& top = open.back();
        if (json::array* a = top.value.if_array())
            a->push_back(std::move(v));
        else
            top.value.get_object().insert_or_assign(top.key, std::move(v));
    }
};

// The context is held by reference and must outlive the writer.
Writer::Writer(const WriteContext& context) : context(context), tree(std::make_unique<Tree>()) {}
// Defined here because destroying the unique_ptr needs the complete Tree.
Writer::~Writer() = default;

void Writer::Null() {
    tree->Place(nullptr);
}
void Writer::Bool(bool b) {
    tree->Place(b);
}
void Writer::Int(std::int64_t n) {
    tree->Place(n);
}
void Writer::Uint(std::uint64_t n) {
    tree->Place(n);
}
void Writer::Double(double d) {
    tree->Place(d);
}
void Writer::String(std::string_view text) {
    tree->Place(json::string_view(text));
}
void Writer::Append(const json::value& v) {
    tree->Place(json::value(v));
}
void Writer::Append(json::value&& v) {
    tree->Place(std::move(v));
}
void Writer::Append(const Value& v) {
    json::value copy;
    detail::AssignBoostValue(v, copy);
    tree->Place(std::move(copy));
}

// Widening 0.1f directly would give 0.10000000149011612. Going through the text "0.1" stores the
// double 0.1 instead, which AppendNumber then prints as 0.1.
void Writer::Float(float f) {
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    if (!std::isfinite(f))
        return tree->Place(static_cast<double>(f));
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    tree->Place(d);
}

// The tag is kept as a view until EndList, so its text must last that long. `size` only reserves
// room.
void Writer::BeginList(std::string_view tag, std::size_t size) {
    json::array a;
    a.reserve(size);
    const bool wrapped = context.Options().typeTags && !tag.empty();
    tree->open.push_back({std::move(a), {}, wrapped ? tag : std::string_view()});
}

void Writer::EndList() {
    // The list is moved out and popped before it is placed, so that Place sees the parent on top,
    // still holding the key set before BeginList.
    Tree::Open list = std::move(tree->open.back());
    tree->open.pop_back();
    if (list.tag.empty())
        return tree->Place(std::move(list.value));
    json::object o;
    o.reserve(2);
    // Boost.JSON objects keep insertion order, and a tag counts only as the first member, so
    // "$type" goes in before "$values".
    o.emplace("$type", list.tag);
    o.emplace("$values", std::move(list.value));
    tree->Place(std::move(o));
}

void Writer::BeginObject(std::string_view tag, std::size_t size) {
    json::object o;
    // One more than the members, for a possible "$type".
    o.reserve(size + 1);
    if (context.Options().typeTags && !tag.empty())
        o.emplace("$type", tag);
    tree->open.push_back({std::move(o), {}, {}});
}

// Needs an open object on top of the stack. The key survives nested containers, which have entries
// of their own.
void Writer::Key(std::string_view key) {
    tree->open.back().key.assign(key);
}

void Writer::EndObject() {
    json::value o = std::move(tree->open.back().value);
    tree->open.pop_back();
    tree->Place(std::move(o));
}

// Gives the tree away, so Text is of use only before this call.
void Writer::Release(json::value& out) {
    out = std::move(tree->root);
}

std::string Writer::Text() {
    return detail::Serialize(tree->root, context.Options().indented);
}

namespace detail {

// `object` must be of the type the table was built for: each field is found by adding its offset
// to the object's address, and its `write` casts that address back to the field's type.
void WriteStruct(const void* object, const StructTable& table, Writer& w) {
    w.BeginObject(table.type, table.count);
    const char* base = static_cast<const char*>(object);
    for (std::size_t i = 0; i < table.count; ++i) {
        w.Key(table.fields[i].name);
        // Each `write` must place one value, which lands under the key just set.
        table.fields[i].write(base + table.fields[i].offset, w);
    }
    w.EndObject();
}

// The path is empty because a write keeps none. The text of type.name() depends on the compiler
// and may be mangled.
void FailUnregistered(const std::type_info& type) {
    throw Error("", std::string("class ") + type.name() + " is not in its base's Polymorphic registry");
}

std::string GenericName(std::string_view generic, std::string_view a, std::string_view b) {
    // The last character of `generic` is its number of arguments. If a needed name is unknown the
    // result is empty, which the writer takes as no tag. For List`1 and "System.Int32, mscorlib"
    // the code below appends "[[System.Int32, mscorlib]], mscorlib".
    if (a.empty() || (generic.back() == '2' && b.empty()))
        return {};
    std::string name(generic);
    name += "[[";
    name += a;
    if (!b.empty()) {
        name += "],[";
        name += b;
    }
    name += "]], mscorlib";
    return name;
}

}  // namespace detail
}  // namespace Engine::Json
