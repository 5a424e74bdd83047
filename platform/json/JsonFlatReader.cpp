// The reader of flat tables: simdjson's on-demand parser walked straight into the rows, with no
// tree in between. It reads only what it reads exactly as the tree reader would (the same number
// and string parsing, the same fields, the same strict rules) and gives up on anything else.

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/json/Json.h"

namespace Engine::Json {

namespace ondemand = simdjson::ondemand;

namespace {

// An on-demand parser and the padded copy of the text it walks, kept by each thread for its next
// document as the tree reader keeps its parser: their buffers are large and fresh ones cost more
// to touch than the walk itself. Taken while a read runs, so a read within a read makes its own.
struct FlatParser {
    ondemand::parser parser;
    std::unique_ptr<char[]> text;
    std::size_t capacity = 0;
};

thread_local std::unique_ptr<FlatParser> spareFlatParser;

class FlatParserLease {
public:
    FlatParserLease() : held(spareFlatParser ? std::move(spareFlatParser) : std::make_unique<FlatParser>()) {}
    ~FlatParserLease() {
        if (!spareFlatParser)
            spareFlatParser = std::move(held);
    }
    FlatParserLease(const FlatParserLease&) = delete;
    FlatParserLease& operator=(const FlatParserLease&) = delete;
    FlatParser& operator*() const { return *held; }

private:
    std::unique_ptr<FlatParser> held;
};

std::uint64_t Load8(const char* p) {
    std::uint64_t x = 0;
    std::memcpy(&x, p, 8);
    return x;
}

std::uint32_t Load4(const char* p) {
    std::uint32_t x = 0;
    std::memcpy(&x, p, 4);
    return x;
}

// Whether the raw key at `raw` (its bytes as they stand in the text, up to the closing quote) is
// `name`. A member name holds neither a quote nor a backslash, so a key written with escapes never
// matches and is left to the tree reader. Reading past a shorter key stays inside the padded text.
bool IsKey(const char* raw, std::string_view name) {
    std::size_t n = name.size();
    if (raw[n] != '"')
        return false;
    const char* p = name.data();
    if (n >= 8) {
        for (; n > 8; n -= 8, p += 8, raw += 8)
            if (Load8(p) != Load8(raw))
                return false;
        return Load8(p + n - 8) == Load8(raw + n - 8);
    }
    if (n >= 4)
        return ((Load4(p) ^ Load4(raw)) | (Load4(p + n - 4) ^ Load4(raw + n - 4))) == 0;
    return n == 0 || (p[0] == raw[0] && p[n / 2] == raw[n / 2] && p[n - 1] == raw[n - 1]);
}

// Reads one plain field as the tree reader's strict mode reads it, or returns false. A null keeps a
// string's default (`null` is then set) and is left to the tree reader for every other type.
bool ReadField(const detail::FieldEntry& field, ondemand::value value, void* out, bool& null) {
    using detail::FastField;
    ondemand::json_type type{};
    if (value.type().get(type))
        return false;
    if (type == ondemand::json_type::null) {
        bool isNull = false;
        null = true;
        return field.fast == FastField::String && !value.is_null().get(isNull) && isNull;
    }
    switch (field.fast) {
        case FastField::Int32:
        case FastField::Enum32: {
            if (type == ondemand::json_type::string && field.fast == FastField::Enum32) {
                std::string_view name;
                if (value.get_string().get(name))
                    return false;
                for (std::size_t i = 0; i < field.enumInfo->count; ++i)
                    if (field.enumInfo->entries[i].name == name) {
                        *static_cast<std::int32_t*>(out) =
                            static_cast<std::int32_t>(field.enumInfo->entries[i].value);
                        return true;
                    }
                return false;
            }
            ondemand::number number;
            if (type != ondemand::json_type::number || value.get_number().get(number) ||
                number.get_number_type() != ondemand::number_type::signed_integer)
                return false;
            const std::int64_t n = number.get_int64();
            const std::int64_t min = field.fast == FastField::Int32 ? std::numeric_limits<std::int32_t>::min()
                                                                    : field.enumInfo->min;
            const std::int64_t max = field.fast == FastField::Int32 ? std::numeric_limits<std::int32_t>::max()
                                                                    : field.enumInfo->max;
            if (n < min || n > max)
                return false;
            *static_cast<std::int32_t*>(out) = static_cast<std::int32_t>(n);
            return true;
        }
        case FastField::Float:
        case FastField::Double: {
            ondemand::number number;
            if (type != ondemand::json_type::number || value.get_number().get(number))
                return false;
            double d = 0;
            if (number.get_number_type() == ondemand::number_type::floating_point_number)
                d = number.get_double();
            else if (number.get_number_type() == ondemand::number_type::signed_integer)
                d = static_cast<double>(number.get_int64());
            else
                return false;
            if (field.fast == FastField::Double) {
                *static_cast<double*>(out) = d;
                return true;
            }
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
                return false;
            *static_cast<float*>(out) = static_cast<float>(d);
            return true;
        }
        case FastField::Bool:
            return type == ondemand::json_type::boolean && !value.get_bool().get(*static_cast<bool*>(out));
        case FastField::String: {
            std::string_view text;
            if (type != ondemand::json_type::string || value.get_string().get(text))
                return false;
            static_cast<std::string*>(out)->assign(text);
            return true;
        }
        case FastField::None:
            break;
    }
    return false;
}

bool ReadRow(ondemand::object row, const FlatTable& table, void* out) {
    const detail::StructTable& fields = *table.row;
    char* base = static_cast<char*>(out);
    bool hasKey = !table.keyRequired;
    std::size_t next = 0;  // keys usually come in declaration order: try the following field first
    for (auto member : row) {
        ondemand::field field;
        if (std::move(member).get(field))
            return false;
        const char* raw = field.key().raw();
        const detail::FieldEntry* entry = nullptr;
        if (next < fields.count && IsKey(raw, fields.fields[next].name)) {
            entry = &fields.fields[next];
        } else {
            for (std::size_t i = 0; i < fields.count && !entry; ++i)
                if (IsKey(raw, fields.fields[i].name))
                    entry = &fields.fields[i];
            if (!entry)
                return false;  // an unknown member: only the tree reader checks what it skips
        }
        next = static_cast<std::size_t>(entry - fields.fields) + 1;
        bool null = false;
        if (!ReadField(*entry, field.value(), base + entry->offset, null))
            return false;
        if (entry == fields.fields) {
            if (null && table.keyRequired)
                return false;
            hasKey = true;
        }
    }
    return hasKey;
}

bool ReadRows(ondemand::value member, const FlatTable& table) {
    ondemand::array rows;
    if (member.get_array().get(rows))
        return false;
    table.clear(table.list);
    for (auto element : rows) {
        ondemand::object row;
        if (element.get_object().get(row) || !ReadRow(row, table, table.append(table.list)))
            return false;
    }
    return !table.finish || table.finish(table.context);
}

}  // namespace

bool ReadFlatTables(std::string_view text, const FlatTable* tables, std::size_t count) {
    FlatParserLease lease;
    FlatParser& flat = *lease;
    const std::size_t padded = text.size() + simdjson::SIMDJSON_PADDING;
    if (flat.capacity < padded) {
        flat.text = std::make_unique<char[]>(padded);
        flat.capacity = padded;
    }
    std::memcpy(flat.text.get(), text.data(), text.size());
    std::memset(flat.text.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    if (flat.parser.capacity() < text.size() &&
        flat.parser.allocate(std::max(text.size(), flat.parser.capacity()), kMaxDepth))
        return false;

    ondemand::document document;
    ondemand::object root;
    if (flat.parser.iterate(flat.text.get(), text.size(), flat.capacity).get(document) ||
        document.get_object().get(root))
        return false;
    std::vector<bool> seen(count, false);
    std::size_t next = 0;  // tables usually come in the order given
    for (auto member : root) {
        ondemand::field field;
        if (std::move(member).get(field))
            return false;
        const char* raw = field.key().raw();
        std::size_t at = count;
        if (next < count && IsKey(raw, tables[next].name)) {
            at = next;
        } else {
            for (std::size_t i = 0; i < count && at == count; ++i)
                if (IsKey(raw, tables[i].name))
                    at = i;
        }
        // An unknown or repeated table is left to the tree reader (which reads a table's first
        // member and checks the others' text).
        if (at == count || seen[at] || !ReadRows(field.value(), tables[at]))
            return false;
        seen[at] = true;
        next = at + 1;
    }
    // Nothing may follow the document; every table must be there.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return false;
    return std::all_of(seen.begin(), seen.end(), [](bool b) { return b; });
}

}  // namespace Engine::Json
