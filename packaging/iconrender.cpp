// Renders the application icon's SVG to the square PNG sizes of the hicolor
// icon theme at build time: velnora_icon_render ICON.svg SIZE OUT.png ...

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "velnora_icon_render: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4 || argc % 2 != 0)
        return fail(QStringLiteral("usage: velnora_icon_render ICON.svg SIZE OUT.png [SIZE OUT.png ...]"));
    const QString source = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read %1").arg(source));
    for (int i = 2; i + 1 < argc; i += 2) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        const QString target = QString::fromLocal8Bit(argv[i + 1]);
        if (!ok || size < 1 || size > 4096)
            return fail(QStringLiteral("bad size %1").arg(QString::fromLatin1(argv[i])));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
        }
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return fail(QStringLiteral("cannot encode %1").arg(target));
        // QSaveFile can report success after a failed last write: check the
        // write and the flush before committing.
        QSaveFile file(target);
        if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.flush() || !file.commit())
            return fail(QStringLiteral("cannot write %1: %2").arg(target, file.errorString()));
    }
    return 0;
}
