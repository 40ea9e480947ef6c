#include "app/ui/windowbuffer.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif

void prepareWindowBuffer(QWidget *window)
{
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // Platforms whose buffer is made at once, in this process's memory or
    // memory it shares with the X server; elsewhere (Wayland's buffers, for
    // one) it may not exist before the first frame.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen"))
        return;
    QBackingStore *store = window->backingStore();
    if (!store)
        return;
    if (store->size() != window->size())
        store->resize(window->size());
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return; // drawn elsewhere than in this process's memory
    // Read-only access: the buffer is not copied.
    const QImage &buffer = *static_cast<const QImage *>(device);
    const long page = sysconf(_SC_PAGESIZE);
    if (buffer.isNull() || page <= 0)
        return;
    const auto start = quintptr(buffer.constBits());
    const quintptr first = start & ~quintptr(page - 1);
    // Hands the pages over without changing a byte of them; a system
    // without this leaves them to the first frame.
    madvise(reinterpret_cast<void *>(first), start + quintptr(buffer.sizeInBytes()) - first, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(window);
#endif
}
