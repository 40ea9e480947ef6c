#pragma once

#include "app/core/language.h"

#include <QString>

#include <functional>
#include <memory>

class QIODevice;

namespace app {

// The standard streams a command-line job runs on.
struct CommandStreams
{
    QIODevice *in = nullptr;  // open for reading: patients from "-"; null when standard input is closed
    QIODevice *out = nullptr; // open for writing: results, the help text; null when closed
    std::function<void(const QString &)> err; // one message line, without its line break
    // Shows a line of progress in place of the one shown before; an empty
    // text clears it. Given only when standard error is a terminal.
    std::function<void(const QString &)> status;
    // The language of the messages and the help (results are English).
    Language language;
};

// The process's own standard streams, for the life of this object: input
// and output unbuffered on their descriptors (each read returns what the
// pipe holds, each write reaches the reader at once), a closed one given as
// null, messages and progress on standard error.
class ProcessStreams
{
public:
    ProcessStreams();
    ~ProcessStreams();
    ProcessStreams(const ProcessStreams &) = delete;
    ProcessStreams &operator=(const ProcessStreams &) = delete;

    const CommandStreams &streams() const { return m_streams; }

private:
    std::unique_ptr<QIODevice> m_in;
    std::unique_ptr<QIODevice> m_out;
    CommandStreams m_streams;
};

// The file descriptor under one of the streams' devices; -1 for another
// kind of device.
int descriptorOf(QIODevice *device);

} // namespace app
