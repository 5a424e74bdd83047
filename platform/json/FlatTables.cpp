// The quick way through a flat document (see FlatTables.h). Every case it is not sure to read as
// the tree reader would makes it give up, so that the tree reader stays the one judge of a
// document and the one author of its errors.

#include "platform/json/FlatTables.h"

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Json {

namespace od = simdjson::ondemand;
using detail::FastField;
using detail::FieldEntry;

namespace {

// One parser and one padded copy of the text per thread, kept between documents.
struct Reader {
    // Reused so that its buffers are not allocated anew for each document; it serves one document
    // at a time, hence one per thread.
    od::parser parser;
    // simdjson may read a little past the end of the text, so it needs a buffer with spare bytes
    // that the caller's view does not promise.
    std::vector<char> padded;
};
thread_local std::unique_ptr<Reader> tReader;

// Compares the raw text without unescaping, so a key spelled with an escape matches no name and
// ends up at PlainKey.
bool KeyIs(const od::raw_json_string& key, std::string_view name) {
    return key.unsafe_is_equal(name);
}

// A key no field has: the tree reader would unescape it first, so one with an escape is not ours
// to judge.
bool PlainKey(const od::raw_json_string& key) {
    // The backslash of an escaped quote comes before the quote, so the scan returns there and
    // never takes that quote for the key's end.
    for (const char* p = key.raw(); *p != '"'; ++p)
        if (*p == '\\')
            return false;
    return true;
}

// A member the row does not have: skipped by the tree reader, so it only has to be well-formed;
// lists and nulls are left to the tree reader.
bool SkipScalar(od::value& value) {
    // A simdjson `get` returns an error code, zero for success: true here means failure, and `!`
    // below turns success into true.
    od::json_type type{};
    if (value.type().get(type))
        return false;
    // The value is really read, not stepped over, because the on-demand parser checks a scalar's
    // form only when it is read.
    switch (type) {
        case od::json_type::number: {
            od::number number;
            return !value.get_number().get(number);
        }
        case od::json_type::string: {
            std::string_view text;
            return !value.get_string().get(text);
        }
        case od::json_type::boolean: {
            bool flag = false;
            return !value.get_bool().get(flag);
        }
        default:
            return false;
    }
}

// A number the tree reader holds as a double: its text has a fraction or an exponent.
bool LooksFractional(od::value& value) {
    const std::string_view token = value.raw_json_token();
    return token.find_first_of(".eE") != std::string_view::npos;
}

// Takes whole numbers from min to max: with a range of 0 to 2, 3 is refused, and so is 1.0, which
// counts as floating point. `out` is written only on success.
bool ReadInteger(od::value& value, std::int64_t min, std::int64_t max, std::int32_t& out) {
    od::number_type kind{};
    if (value.get_number_type().get(kind) || kind != od::number_type::signed_integer)
        return false;
    std::int64_t n = 0;
    if (value.get_int64().get(n) || n < min || n > max)
        return false;
    out = static_cast<std::int32_t>(n);
    return true;
}

// `out` must point at an object of the kind that field.fast names, since it is cast without a
// check. False makes the whole document go to the tree reader.
bool ReadField(const FieldEntry& field, od::value& value, void* out) {
    od::json_type type{};
    if (value.type().get(type))
        return false;
    switch (field.fast) {
        case FastField::Int32:
            return type == od::json_type::number &&
                   ReadInteger(value, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max(), *static_cast<std::int32_t*>(out));
        case FastField::Enum32:
            if (type == od::json_type::number)
                return ReadInteger(value, field.enumInfo->min, field.enumInfo->max,
                                   *static_cast<std::int32_t*>(out));
            if (type == od::json_type::string) {
                std::string_view name;
                if (value.get_string().get(name))
                    return false;
                // A name is matched exactly, case included; an unknown one falls through to the
                // false below.
                for (std::size_t i = 0; i < field.enumInfo->count; ++i)
                    if (field.enumInfo->entries[i].name == name) {
                        *static_cast<std::int32_t*>(out) =
                            static_cast<std::int32_t>(field.enumInfo->entries[i].value);
                        return true;
                    }
            }
            return false;
        case FastField::Float:
        case FastField::Double: {
            if (type != od::json_type::number)
                return false;
            od::number_type kind{};
            if (value.get_number_type().get(kind))
                return false;
            double d = 0;
            // 5 is read as an integer and converted, and 1e3 is read as a double because of its
            // exponent. 9223372036854775808 does not fit a signed 64-bit integer and has neither
            // fraction nor exponent, so it is refused.
            if (kind == od::number_type::signed_integer) {
                std::int64_t n = 0;
                if (value.get_int64().get(n))
                    return false;
                d = static_cast<double>(n);
            } else if (kind == od::number_type::floating_point_number && LooksFractional(value)) {
                if (value.get_double().get(d))
                    return false;
            } else {
                return false;
            }
            if (field.fast == FastField::Double) {
                *static_cast<double*>(out) = d;
                return true;
            }
            // Converting a double outside float's range is undefined, so 1e39 is refused before
            // the cast; 0.1 passes and is merely rounded.
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
                return false;
            *static_cast<float*>(out) = static_cast<float>(d);
            return true;
        }
        case FastField::Bool:
            return type == od::json_type::boolean && !value.get_bool().get(*static_cast<bool*>(out));
        case FastField::String: {
            std::string_view text;
            if (type != od::json_type::string || value.get_string().get(text))
                return false;
            // The view points into the parser's buffer, which the next document reuses, so the
            // text is copied.
            static_cast<std::string*>(out)->assign(text);
            return true;
        }
        case FastField::None:
            break;
    }
    return false;
}

bool ReadRow(od::object& row, const FlatTable& table, void* out) {
    const detail::StructTable& fields = *table.rows;
    const FieldEntry* required = nullptr;
    if (!table.requiredColumn.empty())
        for (std::size_t i = 0; i < fields.count; ++i)
            if (fields.fields[i].name == table.requiredColumn)
                required = &fields.fields[i];
    // With no required column the condition holds from the start.
    bool haveRequired = required == nullptr;
    char* base = static_cast<char*>(out);
    // Index of the field expected next, which spares a search per key. With fields a, b, c and a
    // row holding a and c, `next` is 1 after a; c misses b, the search finds it, and `next`
    // becomes 3.
    std::size_t next = 0;  // keys usually come in declaration order
    for (auto member : row) {
        od::field entry;
        if (std::move(member).get(entry))
            return false;
        const od::raw_json_string key = entry.key();
        const FieldEntry* field = nullptr;
        if (next < fields.count && KeyIs(key, fields.fields[next].name)) {
            field = &fields.fields[next];
        } else {
            for (std::size_t i = 0; i < fields.count; ++i)
                if (KeyIs(key, fields.fields[i].name)) {
                    field = &fields.fields[i];
                    break;
                }
        }
        od::value value = entry.value();
        if (!field) {
            if (!PlainKey(key) || !SkipScalar(value))
                return false;
            continue;
        }
        next = static_cast<std::size_t>(field - fields.fields) + 1;
        // The offset counts from the start of the row's struct, so `out` must be a whole row of
        // the type that table.rows describes.
        if (!ReadField(*field, value, base + field->offset))
            return false;
        haveRequired = haveRequired || field == required;
    }
    // Other columns may be missing; they keep the values the row had when append returned it.
    return haveRequired;
}

bool ReadTableRows(od::value& value, const FlatTable& table) {
    od::array rows;
    if (value.get_array().get(rows))
        return false;
    std::size_t count = 0;
    // Counting walks the array and rewinds it, so it has to happen before the loop takes the first
    // element.
    if (rows.count_elements().get(count))
        return false;
    // From here on the sink is being filled, and a later failure does not undo it: after false,
    // the caller must discard what the sinks hold.
    table.start(table.sink, count);
    for (auto element : rows) {
        od::object row;
        if (element.get_object().get(row))
            return false;
        if (!ReadRow(row, table, table.append(table.sink)))
            return false;
    }
    return true;
}

}  // namespace

bool ReadFlatTables(std::string_view text, std::span<const FlatTable> tables) {
    if (!tReader)
        tReader = std::make_unique<Reader>();
    Reader& reader = *tReader;
    // The buffer may still hold a longer earlier text, so the padding is zeroed afresh after each
    // copy.
    reader.padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(reader.padded.data(), text.data(), text.size());
    std::memset(reader.padded.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    od::document document;
    if (reader.parser.iterate(reader.padded.data(), text.size(), reader.padded.size()).get(document))
        return false;
    od::object root;
    if (document.get_object().get(root))
        return false;
    std::vector<bool> seen(tables.size(), false);
    std::size_t found = 0;
    for (auto member : root) {
        od::field entry;
        if (std::move(member).get(entry))
            return false;
        const od::raw_json_string key = entry.key();
        // tables.size() stands for no match.
        std::size_t which = tables.size();
        for (std::size_t i = 0; i < tables.size(); ++i)
            if (KeyIs(key, tables[i].name)) {
                which = i;
                break;
            }
        // A member that is no table, or a table named twice (the tree reader takes the first).
        if (which == tables.size() || seen[which])
            return false;
        seen[which] = true;
        ++found;
        od::value value = entry.value();
        if (!ReadTableRows(value, tables[which]))
            return false;
    }
    // Repeats were refused above, so equal counts mean that each table was present once; an empty
    // table still has to be named.
    if (found != tables.size())
        return false;
    // Nothing may follow the object.
    const char* after = nullptr;
    // At the end of the text current_location reports OUT_OF_BOUNDS. After the object in `{"a":[]}
    // 1` it would point at the 1 instead, and the text is refused.
    return document.current_location().get(after) == simdjson::OUT_OF_BOUNDS;
}

}  // namespace Engine::Json
