#include "platform/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Engine::Json {

namespace json = boost::json;

Error::Error(std::string path, std::string reason)
    : std::runtime_error("at " + path + ": " + reason), path(std::move(path)), reason(std::move(reason)) {}

AbsentDocument::AbsentDocument() : Error("", "the document is absent (empty or null)") {}

SyntaxError::SyntaxError(std::size_t offset, std::string detail)
    : Error("", "invalid JSON at offset " + std::to_string(offset) + ": " + detail),
      offset(offset),
      detail(std::move(detail)) {}

bool IsAbsent(std::string_view text) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return true;
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1) == "null";
}

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(ch));
            out += buffer;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string NumberText(const json::value& v) {
    if (v.is_int64())
        return std::to_string(v.get_int64());
    if (v.is_uint64())
        return std::to_string(v.get_uint64());
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.get_double()).ptr;
    std::string text(buffer, end);
    if (text.find_first_not_of("-0123456789") == std::string::npos)
        text += ".0";  // 1e2 read as a double: show that it is not an integer
    return text;
}

// A short description of a value for messages: its kind, and the value itself when it is small.
std::string Describe(const json::value& v) {
    switch (v.kind()) {
        case json::kind::null:
            return "null";
        case json::kind::bool_:
            return v.get_bool() ? "true" : "false";
        case json::kind::int64:
        case json::kind::uint64:
        case json::kind::double_:
            return NumberText(v);
        case json::kind::string: {
            const json::string& s = v.get_string();
            std::string out = "string ";
            AppendQuoted(out, std::string_view(s.data(), std::min<std::size_t>(s.size(), 40)));
            if (s.size() > 40)
                out += "...";
            return out;
        }
        case json::kind::array:
            return "an array";
        case json::kind::object:
            return "an object";
    }
    return "a value";
}

[[noreturn]] void FailExpected(Context& c, std::string_view expected, const json::value& got) {
    c.Fail("expected " + std::string(expected) + ", got " + Describe(got));
}

std::string_view View(const json::string& s) {
    return std::string_view(s.data(), s.size());
}

}  // namespace

std::string Context::Path() const {
    std::vector<const Scope::Frame*> frames;
    for (const Scope::Frame* f = top; f; f = f->parent)
        frames.push_back(f);
    std::string path;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        const Scope::Frame& f = **it;
        switch (f.kind) {
            case Scope::Kind::Member:
                path += '.';
                path += f.text;
                break;
            case Scope::Kind::Key:
                path += '[';
                AppendQuoted(path, f.text);
                path += ']';
                break;
            case Scope::Kind::Index:
                path += '[';
                path += std::to_string(f.index);
                path += ']';
                break;
        }
    }
    return path;
}

void Context::Fail(std::string_view reason) const {
    throw Error(Path(), std::string(reason));
}

namespace detail {

json::value ParseText(std::string_view text, json::storage_ptr storage) {
    json::parse_options options;
    options.max_depth = kMaxDepth;
    json::parser parser({}, options);
    parser.reset(std::move(storage));  // the storage of the result; the parser's own stack is separate
    json::error_code ec;
    const std::size_t used = parser.write_some(text.data(), text.size(), ec);
    if (!ec && used < text.size()) {
        // Only white space may follow the document; write_some stops after the first value.
        if (text.find_first_not_of(" \t\r\n", used) != std::string_view::npos)
            ec = json::error::extra_data;
    }
    if (ec)
        throw SyntaxError(used, ec.message());
    return parser.release();
}

namespace {

void AppendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";  // JSON has no infinity or NaN
        return;
    }
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, d).ptr);
}

void AppendValue(std::string& out, const json::value& v) {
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
        case json::kind::string:
            out += json::serialize(v.get_string());
            return;
        case json::kind::array: {
            out += '[';
            bool first = true;
            for (const json::value& e : v.get_array()) {
                if (!first)
                    out += ',';
                first = false;
                AppendValue(out, e);
            }
            out += ']';
            return;
        }
        case json::kind::object: {
            out += '{';
            bool first = true;
            for (const json::key_value_pair& kv : v.get_object()) {
                if (!first)
                    out += ',';
                first = false;
                out += json::serialize(kv.key());
                out += ':';
                AppendValue(out, kv.value());
            }
            out += '}';
            return;
        }
    }
}

}  // namespace

std::string Serialize(const json::value& v) {
    std::string out;
    AppendValue(out, v);
    return out;
}

bool ReadBool(const json::value& v, Context& c) {
    if (!v.is_bool())
        FailExpected(c, "true or false", v);
    return v.get_bool();
}

namespace {

[[noreturn]] void FailRange(Context& c, const json::value& v, std::int64_t min, std::uint64_t max) {
    c.Fail(NumberText(v) + " is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
}

}  // namespace

std::int64_t ReadSigned(const json::value& v, std::int64_t min, std::int64_t max, Context& c) {
    if (v.is_int64()) {
        const std::int64_t n = v.get_int64();
        if (n < min || n > max)
            FailRange(c, v, min, static_cast<std::uint64_t>(max));
        return n;
    }
    if (v.is_uint64())  // only values above the int64 range are stored unsigned
        FailRange(c, v, min, static_cast<std::uint64_t>(max));
    FailExpected(c, "an integer", v);
}

std::uint64_t ReadUnsigned(const json::value& v, std::uint64_t max, Context& c) {
    if (v.is_uint64()) {
        if (v.get_uint64() > max)
            FailRange(c, v, 0, max);
        return v.get_uint64();
    }
    if (v.is_int64()) {
        const std::int64_t n = v.get_int64();
        if (n < 0 || static_cast<std::uint64_t>(n) > max)
            FailRange(c, v, 0, max);
        return static_cast<std::uint64_t>(n);
    }
    FailExpected(c, "an integer", v);
}

double ReadDouble(const json::value& v, Context& c) {
    switch (v.kind()) {
        case json::kind::double_:
            // The parser turns a number beyond the double range into an infinity.
            if (!std::isfinite(v.get_double()))
                c.Fail("the number is out of range for a double");
            return v.get_double();
        case json::kind::int64:
            return static_cast<double>(v.get_int64());
        case json::kind::uint64:
            return static_cast<double>(v.get_uint64());
        default:
            FailExpected(c, "a number", v);
    }
}

float ReadFloat(const json::value& v, Context& c) {
    if (v.is_double() && !std::isfinite(v.get_double()))
        c.Fail("the number is out of range for a float");
    const double d = ReadDouble(v, c);
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        c.Fail(NumberText(v) + " is out of range for a float");
    return static_cast<float>(d);
}

void ReadString(const json::value& v, std::string& out, Context& c) {
    if (!v.is_string())
        FailExpected(c, "a string", v);
    out.assign(v.get_string().data(), v.get_string().size());
}

json::value WriteFloat(float f) {
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1.
    if (!std::isfinite(f))
        return static_cast<double>(f);
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
    double d = 0;
    std::from_chars(buffer, end, d);
    return d;
}

std::int64_t SignedFromKey(std::string_view key, std::int64_t min, std::int64_t max, Context& c) {
    std::int64_t n = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (ec == std::errc::result_out_of_range ||
        (ec == std::errc() && end == key.data() + key.size() && (n < min || n > max)))
        c.Fail("key is out of range [" + std::to_string(min) + ", " + std::to_string(max) + "]");
    if (ec != std::errc() || end != key.data() + key.size() || key.empty())
        c.Fail("expected an integer key");
    return n;
}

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

std::int64_t ReadEnum(const json::value& v, const EnumInfo& info, Context& c) {
    if (v.is_string()) {
        const std::string_view name = View(v.get_string());
        for (std::size_t i = 0; i < info.count; ++i)
            if (info.entries[i].name == name)
                return info.entries[i].value;
        FailExpected(c, "an enumerator", v);
    }
    if (v.is_int64() || v.is_uint64())
        return ReadSigned(v, info.min, info.max, c);
    FailExpected(c, "an enumerator name or number", v);
}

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

std::string EnumKey(std::int64_t n, const EnumInfo& info) {
    for (std::size_t i = 0; i < info.count; ++i)
        if (info.entries[i].value == n)
            return std::string(info.entries[i].name);
    return std::to_string(n);  // a value without a name keeps its number
}

namespace {

void CheckTag(const json::value& tag, std::string_view expected, Context& c) {
    if (!tag.is_string())
        FailExpected(c, "a type name in \"$type\"", tag);
    const std::string_view name = View(tag.get_string());
    if (expected.empty() || name != expected)
        FailUnknownType(c, name);
}

void FailUnknownTag(const json::value& tag, const TagSet& known, Context& c) {
    if (!tag.is_string())
        FailExpected(c, "a type name in \"$type\"", tag);
    if (!known.Contains(View(tag.get_string())))
        FailUnknownType(c, View(tag.get_string()));
}

// A part of a tagged document that nothing reads: every "$type" in it must still be a known tag.
void CheckSkippedTags(const json::value& v, const TagSet& known, Context& c) {
    if (const json::object* o = v.if_object()) {
        for (const json::key_value_pair& member : *o) {
            if (member.key() == "$type") {
                FailUnknownTag(member.value(), known, c);
            } else {
                auto scope = c.Member(member.key());
                CheckSkippedTags(member.value(), known, c);
            }
        }
    } else if (const json::array* a = v.if_array()) {
        for (std::size_t i = 0; i < a->size(); ++i) {
            auto scope = c.Index(i);
            CheckSkippedTags((*a)[i], known, c);
        }
    }
}

}  // namespace

void TagSet::Add(std::string_view tag) {
    if (!tag.empty() && !Contains(tag))
        tags.push_back(tag);
}

bool TagSet::Contains(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool TagSet::FirstVisit(const std::type_info& type) {
    for (const std::type_info* seen : visited)
        if (*seen == type)
            return false;
    visited.push_back(&type);
    return true;
}

void ReadStruct(const json::value& v, void* object, const StructTable& table, Context& c) {
    const json::object* o = v.if_object();
    if (!o)
        FailExpected(c, "an object", v);
    auto it = o->begin();
    const auto end = o->end();
    if (c.Options().typeTags && it != end && it->key() == "$type") {
        CheckTag(it->value(), table.type, c);
        ++it;
    }
    char* base = static_cast<char*>(object);
    std::size_t next = 0;  // keys usually come in declaration order: try the following field first
    const TagSet* known = c.Options().typeTags ? c.KnownTags() : nullptr;
    for (; it != end; ++it) {
        if (it->value().is_null() && !c.Options().nullFailsValues)
            continue;
        const std::string_view key = it->key();
        const FieldEntry* field = nullptr;
        if (next < table.count && table.fields[next].name == key) {
            field = &table.fields[next];
        } else {
            for (std::size_t i = 0; i < table.count; ++i)
                if (table.fields[i].name == key) {
                    field = &table.fields[i];
                    break;
                }
            if (!field) {
                if (known && key == "$type") {
                    FailUnknownTag(it->value(), *known, c);
                } else if (known) {
                    auto scope = c.Member(key);
                    CheckSkippedTags(it->value(), *known, c);
                }
                continue;
            }
        }
        next = static_cast<std::size_t>(field - table.fields) + 1;
        auto scope = c.Member(field->name);
        field->read(it->value(), base + field->offset, c);
    }
}

json::value WriteStruct(const void* object, const StructTable& table, const WriteContext& c) {
    json::object o;
    o.reserve(table.count + 1);
    if (c.Options().typeTags && !table.type.empty())
        o.emplace("$type", table.type);
    const char* base = static_cast<const char*>(object);
    for (std::size_t i = 0; i < table.count; ++i)
        o.emplace(table.fields[i].name, table.fields[i].write(base + table.fields[i].offset, c));
    return o;
}

const json::array& ListArray(const json::value& v, std::string_view tag, Context& c) {
    if (const json::array* a = v.if_array())
        return *a;
    if (c.Options().typeTags && v.is_object()) {
        const json::object& o = v.get_object();
        if (!o.empty() && o.begin()->key() == "$type") {
            CheckTag(o.begin()->value(), tag, c);
            const json::value* values = o.if_contains("$values");
            if (!values || !values->is_array()) {
                auto scope = c.Member("$values");
                FailExpected(c, "an array", values ? *values : json::value());
            }
            if (const TagSet* known = c.KnownTags()) {
                for (auto member = o.begin() + 1; member != o.end(); ++member)
                    if (member->key() != "$values") {
                        auto scope = c.Member(member->key());
                        CheckSkippedTags(member->value(), *known, c);
                    }
            }
            return values->get_array();
        }
    }
    FailExpected(c, "an array", v);
}

json::value ListValue(json::array&& a, std::string_view tag, const WriteContext& c) {
    if (!c.Options().typeTags || tag.empty())
        return std::move(a);
    json::object o;
    o.reserve(2);
    o.emplace("$type", tag);
    o.emplace("$values", std::move(a));
    return o;
}

std::pair<const json::key_value_pair*, const json::key_value_pair*> DictMembers(const json::value& v,
                                                                                std::string_view tag,
                                                                                Context& c) {
    const json::object* o = v.if_object();
    if (!o)
        FailExpected(c, "an object", v);
    const json::key_value_pair* begin = o->begin();
    if (c.Options().typeTags && begin != o->end() && begin->key() == "$type") {
        CheckTag(begin->value(), tag, c);
        ++begin;
    }
    return {begin, o->end()};
}

json::object DictObject(std::size_t size, std::string_view tag, const WriteContext& c) {
    json::object o;
    o.reserve(size + 1);
    if (c.Options().typeTags && !tag.empty())
        o.emplace("$type", tag);
    return o;
}

const json::string* TypeTag(const json::value& v, Context& c) {
    const json::object* o = v.if_object();
    if (!o)
        FailExpected(c, "an object", v);
    if (!c.Options().typeTags || o->empty() || o->begin()->key() != "$type")
        return nullptr;
    const json::value& tag = o->begin()->value();
    if (!tag.is_string())
        FailExpected(c, "a type name in \"$type\"", tag);
    return &tag.get_string();
}

void FailUnknownType(Context& c, std::string_view tag) {
    std::string reason = "unknown type ";
    AppendQuoted(reason, tag);
    c.Fail(reason);
}

void FailMissingType(Context& c) {
    c.Fail("missing \"$type\" for an abstract class");
}

void FailUnregistered(const std::type_info& type) {
    throw Error("", std::string("class ") + type.name() + " is not in its base's Polymorphic registry");
}

std::string GenericName(std::string_view generic, std::string_view a, std::string_view b) {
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
