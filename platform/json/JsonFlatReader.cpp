// The reader of flat tables: simdjson's on-demand parser walked straight into the rows, with no
// tree in between. It reads only what it reads exactly as the tree reader would (the same number
// and string parsing, the same fields, the same strict rules) and gives up on anything else.

#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/json/Json.h"
#include "platform/json/JsonFields.h"

namespace Engine::Json {

namespace ondemand = simdjson::ondemand;
using ondemand::raw_json_string;

namespace {

// An on-demand parser and the padded copy of the text it walks, kept by each thread for its next
// document as the tree reader keeps its parser: their buffers are large and fresh ones cost more
// to touch than the walk itself. Taken while a read runs, so a read within a read makes its own.
struct FlatParser {
    ondemand::parser parser;
    std::unique_ptr<char[]> text;
    std::size_t capacity = 0;
    std::vector<std::size_t> escapes;  // offsets of the text's backslashes, in order
    std::vector<std::size_t> closers;  // offsets of its closing brackets, in order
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

// Whether the raw key at `raw` (its bytes as they stand in the text, up to the closing quote) is
// `name`. A member name holds neither a quote nor a backslash, so a key written with escapes never
// matches and is left to the tree reader. Reading past a shorter key stays inside the padded text.
[[gnu::always_inline]] inline bool IsKey(const char* raw, std::string_view name) {
    return raw[name.size()] == '"' && detail::SameBytes(name.data(), raw, name.size());
}

// Copies the text into the padded buffer and notes, on the way, where its backslashes and closing
// brackets stand, so that the walk never scans a string for escapes or a table for its end.
void CopyAndMark(char* to, const char* from, std::size_t size, std::vector<std::size_t>& escapes,
                 std::vector<std::size_t>& closers) {
    escapes.clear();
    closers.clear();
    const auto note = [&](std::size_t at) { (from[at] == '\\' ? escapes : closers).push_back(at); };
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i bracket = _mm_set1_epi8(']');
    const auto marked = [&](__m128i block) {
        return _mm_or_si128(_mm_cmpeq_epi8(block, backslash), _mm_cmpeq_epi8(block, bracket));
    };
    for (; i + 64 <= size; i += 64) {
        __m128i block[4];
        __m128i hits[4];
        for (int k = 0; k < 4; ++k) {
            block[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 16 * k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 16 * k), block[k]);
            hits[k] = marked(block[k]);
        }
        if (!_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(hits[0], hits[1]), _mm_or_si128(hits[2], hits[3]))))
            continue;
        for (int k = 0; k < 4; ++k)
            for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits[k])); mask != 0;
                 mask &= mask - 1)
                note(i + 16 * static_cast<std::size_t>(k) + static_cast<std::size_t>(__builtin_ctz(mask)));
    }
#endif
    for (; i < size; ++i) {
        to[i] = from[i];
        if (from[i] == '\\' || from[i] == ']')
            note(i);
    }
}

// The walk's view of the padded text and of the marks CopyAndMark left in it.
struct FlatText {
    const char* begin;
    const char* end;
    const std::vector<std::size_t>& escapes;
    const std::vector<std::size_t>& closers;

    // Whether a backslash stands in [from, to).
    bool HasEscape(const char* from, const char* to) const {
        if (escapes.empty())
            return false;
        const auto at =
            std::lower_bound(escapes.begin(), escapes.end(), static_cast<std::size_t>(from - begin));
        return at != escapes.end() && *at < static_cast<std::size_t>(to - begin);
    }

    // The first closing bracket at or after `from`, or the end of the text.
    const char* NextCloser(const char* from) const {
        const auto at =
            std::lower_bound(closers.begin(), closers.end(), static_cast<std::size_t>(from - begin));
        return at == closers.end() ? end : begin + *at;
    }
};

// Reads one plain field as the tree reader's strict mode reads it, or returns false. A null keeps a
// string's default (`null` is then set) and is left to the tree reader for every other type.
bool ReadField(const detail::FieldEntry& field, ondemand::value value, void* out, bool& null,
               const FlatText& text) {
    using detail::FastField;
    // The common cases first, each tried without asking the value's type; a try that fails leaves
    // the value unread for the steps below.
    if (field.fast == FastField::Int32 || field.fast == FastField::Enum32) {
        std::int64_t n = 0;
        if (!value.get_int64().get(n))  // an integer in the 64-bit range, as get_number reads it
            return detail::StoreInteger(field, n, out);
    } else if (field.fast == FastField::String) {
        // A text without escapes is taken as it stands (the whole text is checked for UTF-8 and for
        // control characters in strings before the walk); one with escapes is unescaped below.
        const std::string_view token = value.raw_json_token();  // quoted, white space after it
        const std::size_t close = token.rfind('"');
        raw_json_string raw;
        if (!token.empty() && token.front() == '"' && close != std::string_view::npos && close > 0 &&
            !text.HasEscape(token.data() + 1, token.data() + close) &&
            !value.get_raw_json_string().get(raw)) {
            static_cast<std::string*>(out)->assign(token.data() + 1, close - 1);
            return true;
        }
    }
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
            return detail::StoreInteger(field, number.get_int64(), out);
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
            return detail::StoreNumber(field, d, out);
        }
        case FastField::Bool:
            return type == ondemand::json_type::boolean && !value.get_bool().get(*static_cast<bool*>(out));
        case FastField::String: {
            if (type != ondemand::json_type::string)
                return false;
            std::string_view unescaped;
            if (value.get_string().get(unescaped))
                return false;
            static_cast<std::string*>(out)->assign(unescaped);
            return true;
        }
        case FastField::None:
            break;
    }
    return false;
}

bool ReadRow(ondemand::object row, const FlatTable& table, void* out, const FlatText& text) {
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
        if (!ReadField(*entry, field.value(), base + entry->offset, null, text))
            return false;
        if (entry == fields.fields) {
            if (null && table.keyRequired)
                return false;
            hasKey = true;
        }
    }
    return hasKey;
}

bool ReadRows(ondemand::value member, const FlatTable& table, const FlatText& text) {
    ondemand::array rows;
    if (member.get_array().get(rows))
        return false;
    table.clear(table.list);
    // The list is given room once its first rows are read, for as many rows of their average size
    // as the table's text holds (counting the rows first would cost a walk of the table).
    constexpr std::size_t kSampleRows = 8;
    std::size_t read = 0;
    const char* first = nullptr;
    for (auto element : rows) {
        ondemand::value value;
        if (std::move(element).get(value))
            return false;
        if (read <= kSampleRows) {
            const char* at = value.raw_json_token().data();
            if (read == 0) {
                first = at;
            } else if (read == kSampleRows && at > first) {
                // The table's text ends, as far as a plain scan tells, at the first "]" (a text
                // holding one makes it early): only an estimate of its size comes from it.
                const auto span = static_cast<std::size_t>(text.NextCloser(at) - first);
                table.reserve(table.list,
                              span / (static_cast<std::size_t>(at - first) / kSampleRows + 1) + 1);
            }
        }
        ++read;
        ondemand::object row;
        if (value.get_object().get(row) || !ReadRow(row, table, table.append(table.list), text))
            return false;
    }
    return !table.finish || table.finish(table.context);
}

}  // namespace

bool ReadFlatTables(std::string_view text, const FlatTable* tables, std::size_t count) {
    // IsKey reads as many bytes as a name holds from a key that may end the text: names longer than
    // the padding are left to the tree reader.
    constexpr std::size_t kLongestName = simdjson::SIMDJSON_PADDING / 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (tables[i].name.size() > kLongestName)
            return false;
        for (std::size_t f = 0; f < tables[i].row->count; ++f)
            if (tables[i].row->fields[f].name.size() > kLongestName)
                return false;
    }
    FlatParserLease lease;
    FlatParser& flat = *lease;
    const std::size_t padded = text.size() + simdjson::SIMDJSON_PADDING;
    if (flat.capacity < padded) {
        flat.text = std::make_unique<char[]>(padded);
        flat.capacity = padded;
    }
    CopyAndMark(flat.text.get(), text.data(), text.size(), flat.escapes, flat.closers);
    std::memset(flat.text.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    const FlatText marked{flat.text.get(), flat.text.get() + text.size(), flat.escapes, flat.closers};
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
        if (at == count || seen[at] || !ReadRows(field.value(), tables[at], marked))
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
