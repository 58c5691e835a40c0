/*
 * Checks a program's arguments against the flags, options and commands registered beforehand, and
 * builds the help text from those same lists. Registration has to come before Parse, which rejects
 * a name it cannot find. Parse stops at the first problem and leaves its message in error_; what
 * it read up to then stays stored. Has, Value and Int then read the stored values, and Int can
 * still fail and set error_ itself.
 */
#include "engine/app/CommandLine.hpp"

#include <charconv>

namespace bf {

CommandLine::CommandLine(std::string program, std::string summary)
    : program_(std::move(program)), summary_(std::move(summary)) {
    AddFlag("help", "show this help and exit");
}

// The empty value name is what marks a flag: Parse and HelpText tell flags from options by it
// alone.
void CommandLine::AddFlag(const std::string& name, const std::string& help) { options_.push_back({name, "", help}); }

void CommandLine::AddOption(const std::string& name, const std::string& valueName, const std::string& help) {
    options_.push_back({name, valueName, help});
}

void CommandLine::AddCommand(const std::string& name, const std::string& help) { commands_.emplace_back(name, help); }

// The pointer leads into options_, so registering another option may invalidate it. With duplicate
// names the first one registered wins.
const CommandLine::Option* CommandLine::Find(const std::string& name) const {
    for (const auto& o : options_) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return Parse(args);
}

bool CommandLine::Parse(const std::vector<std::string>& args) {
    values_.clear();
    command_.clear();
    arguments_.clear();
    error_.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            // A command counts only as the very first argument. After one, words without "--" are
            // collected as its arguments, and options may stand between them; without one, such a
            // word is an error.
            if (i == 0) {
                for (const auto& c : commands_) {
                    if (c.first == arg) command_ = arg;
                }
                if (!command_.empty()) continue;
            } else if (!command_.empty()) {
                arguments_.push_back(arg);
                continue;
            }
            error_ = "unexpected argument '" + arg + "' (see --help)";
            return false;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first '=' splits: "--a=b=c" gives name "a" and value "b=c". "--a=" gives an
        // empty value, which still counts as given.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const Option* opt = Find(name);
        if (!opt) {
            error_ = "unknown option '--" + name + "' (see --help)";
            return false;
        }
        if (opt->valueName.empty()) {
            if (inlineValue) {
                error_ = "option '--" + name + "' takes no value";
                return false;
            }
            values_[name] = "";
            continue;
        }
        if (inlineValue) {
            values_[name] = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument as it stands, so "-5" works as a value; the increment keeps
            // the loop from reading it again. A repeated option keeps its last value.
            values_[name] = args[++i];
        } else {
            error_ = "option '--" + name + "' needs a value " + opt->valueName;
            return false;
        }
    }
    return true;
}

bool CommandLine::Has(const std::string& name) const { return values_.count(name) != 0; }

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// An absent option is a success and leaves `out` alone, so the caller's default survives. Both
// bounds are inclusive.
bool CommandLine::Int(const std::string& name, std::int64_t& out, std::int64_t min, std::int64_t max) {
    auto v = Value(name);
    if (!v) return true;
    std::int64_t parsed = 0;
    const char* begin = v->data();
    const char* end = v->data() + v->size();
    auto [ptr, ec] = std::from_chars(begin, end, parsed);
    // from_chars stops at the first character that doesn't fit, so "12x" parses as 12 and only the
    // `ptr != end` test rejects it. Overflow arrives through `ec`.
    if (ec != std::errc() || ptr != end || v->empty() || parsed < min || parsed > max) {
        error_ = "option '--" + name + "' needs a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", not '" + *v + "'";
        return false;
    }
    out = parsed;
    return true;
}

std::string CommandLine::HelpText() const {
    std::string text = summary_ + "\n\nUsage: " + program_;
    if (!commands_.empty()) text += " [COMMAND]";
    text += " [OPTIONS]\n";
    if (!commands_.empty()) {
        text += "\nCommands:\n";
        for (const auto& c : commands_) {
            std::string left = "  " + c.first;
            left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
            text += left + c.second + "\n";
        }
    }
    text += "\nOptions:\n";
    for (const auto& o : options_) {
        std::string left = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // Help starts at column 30, or two spaces after a longer name: 8 characters pad to 30, 29
        // to 31.
        left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
        text += left + o.help + "\n";
    }
    return text;
}

}  // namespace bf
