/*
 * Holds typed key-value pairs in a map that mirrors one text file. The constructor loads the file
 * once; after that reads are served from memory, and each setter or effective delete changes the
 * map and then rewrites the whole file through Save. Escape and Unescape are inverses that keep
 * the separators out of keys and string values.
 */
#include "platform/core/Preferences.h"

#include <fstream>
#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace Engine {

namespace {
// One entry per line: a type letter, the key and the value, separated by tabs; tabs, line breaks
// and backslashes inside keys and values are escaped.
std::string Escape(std::string_view text) {
    // A tab inside a key is written as a backslash and a t, so the first two real tabs of a saved
    // line are its separators.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char next = text[++i];
        // Characters other than t, n and r stand for themselves, which also turns a doubled
        // backslash back into one.
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}
}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void Preferences::Load() {
    std::ifstream in(file_);
    // A file that cannot be opened leaves the map empty, so the getters return their defaults.
    if (!in)
        return;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        size_t first = line.find('\t');
        // For an i, a tab, volume, a tab and 80, first is 1 and second is 8: the key is the 6
        // characters from 2, the value starts at 9. Requiring first to be 1 enforces a one-letter
        // type.
        size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos || first != 1) {
            Log::Warning("preferences: skipping unreadable line " + std::to_string(lineNumber));
            continue;
        }
        std::string key = Unescape(std::string_view(line).substr(2, second - 2));
        std::string value = Unescape(std::string_view(line).substr(second + 1));
        if (line[0] == 'i') {
            try {
                // The right side is evaluated first, so when stoi throws on text that is no number
                // or is out of range, no entry is made for the key.
                values_[key] = std::stoi(value);
            } catch (const std::exception&) {
                Log::Warning("preferences: skipping unreadable line " + std::to_string(lineNumber));
            }
        } else if (line[0] == 's') {
            values_[key] = value;
        }
    }
}

void Preferences::Save() const {
    std::string content;
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            content += "i\t" + Escape(key) + "\t" + std::to_string(*i) + "\n";
        } else {
            content += "s\t" + Escape(key) + "\t" + Escape(std::get<std::string>(value)) + "\n";
        }
    }
    Files::WriteAtomic(file_, content);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    // Nothing is converted: a key that holds a string reads as the default here, though HasKey
    // reports it.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end())
        return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
    // Replaces the type as well as the value, so an integer may take the place of a string.
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key leaves the file unwritten.
    if (it == values_.end())
        return;
    values_.erase(it);
    Save();
}

void Preferences::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace Engine
