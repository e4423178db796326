// The command line for any arguments: a run starts only with settings the dialog
// could hold, a refusal of a value is one clean line, and nothing crashes.
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "command_line.h"
#include "fuzz_bytes.h"

namespace {

// Arguments are the input split at its zero bytes, after the program's name.
QStringList Arguments(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("nebulor")};
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            arguments << QString::fromUtf8(reinterpret_cast<const char*>(data + start),
                                           static_cast<qsizetype>(i - start));
            start = i + 1;
        }
    }
    return arguments;
}

void CheckRun(const nebulor::CommandLine& line) {
    const nebulor::StartSettings& s = line.settings;
    FUZZ_CHECK(s.BaseInterval >= 0 && s.BaseInterval <= 65535, "base interval out of range");
    FUZZ_CHECK(s.Level1Interval >= 0 && s.Level1Interval <= 65535, "L1 interval out of range");
    const float singles[] = {s.Magnification, s.Attract, s.Rotate, s.Pwr0[0], s.Pwr0[1],
                             s.Pwr0[2],       s.Pwr0[3], s.Pwr0[4]};
    for (const float value : singles) FUZZ_CHECK(std::isfinite(value), "a setting not finite");
    FUZZ_CHECK((line.target == nebulor::CommandLine::Target::WindowId) == (line.windowId != 0),
               "a window id without its target, or the target without an id");
}

void CheckRefusal(const nebulor::CommandLine& line) {
    FUZZ_CHECK(!line.text.isEmpty(), "a refusal that says nothing");
    if (line.pointToHelp) return;
    for (const QChar ch : line.text) {
        FUZZ_CHECK(ch.category() != QChar::Other_Control, "a control character in a refusal");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nebulor::CommandLine line = nebulor::ReadCommandLine(Arguments(data, size));
    if (line.action == nebulor::CommandLine::Action::Run) CheckRun(line);
    if (line.action == nebulor::CommandLine::Action::Refuse) CheckRefusal(line);
    return 0;
}
