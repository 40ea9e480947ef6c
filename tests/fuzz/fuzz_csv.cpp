// Fuzz target: the batch screening's CSV reader and the whole run behind it.

#include "renal/core/batch.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    const renal::BatchSummary summary = renal::runBatch(in, out);
    // A run either fails as a whole or accounts for every row it wrote.
    if (!summary.fatal && summary.errorRows > summary.rows)
        __builtin_trap();
    return 0;
}
