#pragma once
// A small command-line parser: named options ("--frames 600", "--frames=600", flags like "--headless"),
// an optional leading sub-command ("simulate") with plain arguments after it ("lineup DIR"), and a generated --help text. Unknown options and missing or
// malformed values are errors with a message, never a crash.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bf {

class CommandLine {
public:
    explicit CommandLine(std::string program, std::string summary);

    // Declarations. valueName is shown in --help ("N", "DIR", "FILE").
    void AddFlag(const std::string& name, const std::string& help);
    void AddOption(const std::string& name, const std::string& valueName, const std::string& help);
    void AddCommand(const std::string& name, const std::string& help);

    // Parses argv (argv[0] is skipped). Returns false and fills error() on bad input.
    bool Parse(int argc, const char* const* argv);
    bool Parse(const std::vector<std::string>& args);

    const std::string& error() const { return error_; }
    std::string HelpText() const;

    const std::string& command() const { return command_; }  // "" when none was given
    // The plain (not --option) words after the sub-command, in order; without a sub-command there are none.
    const std::vector<std::string>& arguments() const { return arguments_; }
    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    // Typed values; false with error() set when present but not a number in range.
    bool Int(const std::string& name, std::int64_t& out, std::int64_t min, std::int64_t max);

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
    };
    const Option* Find(const std::string& name) const;

    std::string program_;
    std::string summary_;
    std::vector<Option> options_;
    std::vector<std::pair<std::string, std::string>> commands_;
    std::string command_;
    std::vector<std::string> arguments_;
    std::map<std::string, std::string> values_;
    std::string error_;
};

}  // namespace bf
