// ContentReader (declared in Content.hpp): typed field reads that fill a ContentError instead of throwing.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/content/Content.hpp"

namespace bf {

namespace {

using nlohmann::json;

// "a string", "an object", ... for "expected X, found Y".
std::string Describe(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::binary: return "binary data";
        case json::value_t::discarded: return "nothing";
    }
    return "an unknown value";
}

std::string Expected(const char* what, const json& found) {
    return std::string("expected ") + what + ", found " + Describe(found);
}

// The instance is static because Array returns a reference that must stay valid after a failed
// read; looping over it runs zero times.
const json& EmptyArray() {
    static const json empty = json::array();
    return empty;
}

const json& EmptyObject() {
    static const json empty = json::object();
    return empty;
}

}  // namespace

ContentReader::ContentReader(ContentError& error, std::string file, std::string prefix)
    : error_(&error), file_(std::move(file)), prefix_(std::move(prefix)) {}

// Joins prefix and field: prefix "spawns" with field "[2]" gives "spawns[2]" without a dot, and
// prefix "spawns[2]" with "troopType" gives "spawns[2].troopType". An empty field names the nested
// record itself.
std::string ContentReader::FieldPath(const std::string& field) const {
    if (prefix_.empty()) return field;
    if (field.empty()) return prefix_;
    if (field.front() == '[') return prefix_ + field;
    return prefix_ + "." + field;
}

void ContentReader::Record(const std::string& fieldPath, const std::string& message) {
    failed_ = true;
    if (!error_->message.empty()) return;  // the first failure is the one worth reading
    error_->file = file_;
    error_->field = fieldPath;
    // The stored message must not be empty, since Failed() and the check above take an empty one
    // to mean that nothing has failed yet.
    error_->message = message.empty() ? "invalid" : message;
}

void ContentReader::Fail(const std::string& field, const std::string& message) {
    Record(FieldPath(field), message);
}

// The child writes to the same ContentError, so the parent's Failed() sees its failure through the
// message; the child's own failed_ flag is never copied back.
ContentReader ContentReader::Nested(const std::string& childPath) const {
    ContentReader child(*error_, file_, FieldPath(childPath));
    child.failed_ = failed_;
    return child;
}

// Returns a pointer into obj, valid only while obj lives unchanged, or nullptr. The nullptr alone
// does not tell whether a fault was recorded: an absent optional field gives one silently.
const json* ContentReader::Find(const json& obj, const std::string& field, bool required) {
    if (!obj.is_object()) {
        // The fault lies with the enclosing record, so its path is reported instead of the
        // field's; this happens for optional reads too.
        Record(prefix_, Expected("an object", obj));
        return nullptr;
    }
    auto it = obj.find(field);
    // Only a missing key counts as absent. A key holding null is returned like any other value,
    // and the typed readers then reject it instead of using the fallback.
    if (it == obj.end()) {
        if (required) Fail(field, "missing");
        return nullptr;
    }
    return &*it;
}

namespace {

// Integers may be written as 3 or 3.0; 2.5 or 1e12 is a fault, not a silent truncation.
std::optional<int> ToInt(const json& v, std::string& message) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // Unsigned values are compared as uint64_t, since one above the int64_t range would come
        // out wrong if read as signed. With a 32-bit int, 3000000000 is refused here.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                message = "integer out of range: " + v.dump();
                return std::nullopt;
            }
            return static_cast<int>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
            message = "integer out of range: " + v.dump();
            return std::nullopt;
        }
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 2.5 has floor 2 and is refused; 3.0 passes and becomes 3. 1e12 is whole, so it is left
        // to the range check below, which must precede the cast because converting an out-of-range
        // double to int is undefined.
        if (std::floor(d) != d) {
            message = "expected an integer, found " + v.dump();
            return std::nullopt;
        }
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            message = "integer out of range: " + v.dump();
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    message = Expected("an integer", v);
    return std::nullopt;
}

}  // namespace

// The fallback covers absence only: a value that ToInt refuses is recorded as a fault and gives 0.
int ContentReader::IntOr(const json& obj, const std::string& field, int fallback) {
    const json* v = Find(obj, field, false);
    if (!v) return fallback;
    std::string message;
    if (auto i = ToInt(*v, message)) return *i;
    Fail(field, message);
    return 0;
}

int ContentReader::Int(const json& obj, const std::string& field) {
    const json* v = Find(obj, field, true);
    if (!v) return 0;
    std::string message;
    if (auto i = ToInt(*v, message)) return *i;
    Fail(field, message);
    return 0;
}

float ContentReader::Float(const json& obj, const std::string& field) {
    const json* v = Find(obj, field, true);
    if (!v) return 0.0f;
    if (!v->is_number()) {
        Fail(field, Expected("a number", *v));
        return 0.0f;
    }
    // Integers and floats alike go through double and are then rounded to float, so whole numbers
    // above 2^24 may change: 16777217 becomes 16777216.
    return static_cast<float>(v->get<double>());
}

float ContentReader::FloatOr(const json& obj, const std::string& field, float fallback) {
    const json* v = Find(obj, field, false);
    if (!v) return fallback;
    if (!v->is_number()) {
        Fail(field, Expected("a number", *v));
        return 0.0f;
    }
    return static_cast<float>(v->get<double>());
}

bool ContentReader::Bool(const json& obj, const std::string& field) {
    const json* v = Find(obj, field, true);
    if (!v) return false;
    if (!v->is_boolean()) {
        Fail(field, Expected("true or false", *v));
        return false;
    }
    return v->get<bool>();
}

bool ContentReader::BoolOr(const json& obj, const std::string& field, bool fallback) {
    const json* v = Find(obj, field, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Fail(field, Expected("true or false", *v));
        return false;
    }
    return v->get<bool>();
}

std::string ContentReader::String(const json& obj, const std::string& field) {
    const json* v = Find(obj, field, true);
    if (!v) return {};
    if (!v->is_string()) {
        Fail(field, Expected("a string", *v));
        return {};
    }
    return v->get<std::string>();
}

std::string ContentReader::StringOr(const json& obj, const std::string& field, const std::string& fallback) {
    const json* v = Find(obj, field, false);
    if (!v) return fallback;
    if (!v->is_string()) {
        Fail(field, Expected("a string", *v));
        return {};
    }
    return v->get<std::string>();
}

// The result refers into obj or to the shared empty array, so obj must outlive it; passing a
// temporary would leave the reference dangling.
const json& ContentReader::Array(const json& obj, const std::string& field) {
    const json* v = Find(obj, field, true);
    if (!v) return EmptyArray();
    if (!v->is_array()) {
        Fail(field, Expected("an array", *v));
        return EmptyArray();
    }
    return *v;
}

const json& ContentReader::Object(const json& obj, const std::string& field) {
    const json* v = Find(obj, field, true);
    if (!v) return EmptyObject();
    if (!v->is_object()) {
        Fail(field, Expected("an object", *v));
        // Required reads on this empty object each report "missing", but Record keeps the
        // wrong-type message because it came first.
        return EmptyObject();
    }
    return *v;
}

}  // namespace bf
