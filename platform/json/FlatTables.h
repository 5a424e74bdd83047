#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "platform/json/Json.h"

namespace Engine::Json {

// One table of a flat document: a named array of rows whose fields are all plain values.
struct FlatTable {
    std::string_view name;
    const detail::StructTable* rows = nullptr;
    // The column every row must hold, not null (empty: none).
    std::string_view requiredColumn;
    // The table's rows: emptied and told how many come, then asked for each new row in turn.
    void* sink = nullptr;
    void (*start)(void* sink, std::size_t count) = nullptr;
    void* (*append)(void* sink) = nullptr;
};

// The quick way through a document that is an object of flat tables (the configuration): one pass
// of simdjson's On-Demand front end straight into the rows, no tree built. It reads only what the
// tree reader (Document, then Read with nullFailsValues) would read the same way, with the same
// numbers, texts and enumerators: every table of `tables` once, each an array of objects whose
// members are the rows' plain fields (or keys the rows do not have, holding numbers, texts or
// booleans), and nothing after the object. At anything else (a missing or repeated table, a row
// that is not an object or lacks its required column, a null, a value of another kind or out of
// range, a member holding a list, malformed text) it stops and returns false, with the rows partly
// read: the caller then reads the document through the tree reader, which says what is wrong.
bool ReadFlatTables(std::string_view text, std::span<const FlatTable> tables);

}  // namespace Engine::Json
