#include "renal/core/batchcommand.h"

#include "app/core/commandstreams.h"
#include "app/core/safefile.h"
#include "app/core/settings.h"
#include "renal/core/batch.h"
#include "renal/core/dataentry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace renal {

namespace {

const QByteArray StandardStream = QByteArrayLiteral("-");

// A file named on the command line: the bytes that name it in the file
// system, and the name as messages show it.
struct FileName
{
    QByteArray bytes; // empty: not given
    QString shown;

    bool given() const { return !bytes.isEmpty(); }
    bool isStandardStream() const { return bytes == StandardStream; }
    // Whether the name reads back as the same bytes through QString, as the
    // file functions that take a QString need.
    bool representable() const { return QFile::encodeName(shown) == bytes; }
};

FileName fileName(const QByteArray &bytes)
{
    return {bytes, QFile::decodeName(bytes)};
}

struct Arguments
{
    bool help = false;
    FileName batch;
    FileName out;
    QString equation;  // empty: not given (CKD-EPI 2009)
    QString delimiter; // empty: not given (auto)
    QString problem;   // a usage error
};

bool isOption(const QByteArray &argument, const char *name)
{
    const QByteArray option(name);
    return argument == option || argument.startsWith(option + '=');
}

bool isOption(const QString &argument, const char *name)
{
    return isOption(argument.toUtf8(), name);
}

// Control characters of a name written as escapes for a message.
QString shownName(const QString &name)
{
    QString out;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

Arguments parseArguments(const QList<QByteArray> &arguments, const Language &l)
{
    Arguments parsed;
    // The value of --name=value or of --name value; empty when there is none.
    auto valueOf = [&](int &i, const QByteArray &name) {
        const QByteArray &argument = arguments.at(i);
        if (argument.size() > name.size())
            return argument.mid(name.size() + 1);
        if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith("--"))
            return arguments.at(++i);
        return QByteArray();
    };
    auto twice = [&](const QByteArray &name) {
        parsed.problem = l.pick(QStringLiteral("%1 aparece dos veces"), QStringLiteral("%1 is given twice"))
                             .arg(QLatin1String(name));
    };
    auto takeFile = [&](int &i, const QByteArray &name, FileName &target) {
        const QByteArray value = valueOf(i, name);
        if (value.isEmpty()) {
            parsed.problem = l.pick(QStringLiteral("%1 necesita un nombre de archivo (o - para el flujo estándar)"),
                                    QStringLiteral("%1 needs a file name (or - for the standard stream)"))
                                 .arg(QLatin1String(name));
        } else if (target.given()) {
            twice(name);
        } else {
            target = fileName(value);
        }
    };
    auto takeWord = [&](int &i, const QByteArray &name, QString &target, const QStringList &words,
                        const QString &needs) {
        const QString value = QString::fromUtf8(valueOf(i, name));
        if (!target.isEmpty())
            twice(name);
        else if (!words.contains(value))
            parsed.problem = needs;
        else
            target = value;
    };
    for (int i = 0; i < arguments.size() && parsed.problem.isEmpty(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (argument == "--help" || argument == "-h") {
            parsed.help = true;
        } else if (isOption(argument, "--batch")) {
            takeFile(i, "--batch", parsed.batch);
        } else if (isOption(argument, "--out")) {
            takeFile(i, "--out", parsed.out);
        } else if (isOption(argument, "--equation")) {
            takeWord(i, "--equation", parsed.equation, {QStringLiteral("2009"), QStringLiteral("2021")},
                     l.pick(QStringLiteral("--equation necesita 2009 o 2021"),
                            QStringLiteral("--equation needs 2009 or 2021")));
        } else if (isOption(argument, "--delimiter")) {
            takeWord(i, "--delimiter", parsed.delimiter,
                     {QStringLiteral("auto"), QStringLiteral("comma"), QStringLiteral("semicolon"),
                      QStringLiteral("tab")},
                     l.pick(QStringLiteral("--delimiter necesita auto, comma, semicolon o tab"),
                            QStringLiteral("--delimiter needs auto, comma, semicolon or tab")));
        } else {
            parsed.problem = l.pick(QStringLiteral("argumento desconocido \"%1\""),
                                    QStringLiteral("unknown argument \"%1\""))
                                 .arg(shownName(QFile::decodeName(argument)));
        }
    }
    if (parsed.problem.isEmpty() && !parsed.help && !parsed.batch.given()) {
        const char *option = parsed.out.given() ? "--out" : !parsed.equation.isEmpty() ? "--equation" : "--delimiter";
        parsed.problem = l.pick(QStringLiteral("%1 necesita --batch ARCHIVO"), QStringLiteral("%1 needs --batch FILE"))
                             .arg(QLatin1String(option));
    }
    return parsed;
}

#ifdef Q_OS_UNIX
bool statPath(const QByteArray &path, struct stat &info)
{
    return ::stat(path.constData(), &info) == 0;
}

bool statDevice(QIODevice *device, struct stat &info)
{
    const int fd = app::descriptorOf(device);
    return fd >= 0 && ::fstat(fd, &info) == 0;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

#endif

// Opens the input file by the bytes of its name. False with why set when it
// cannot be read.
bool openInput(const FileName &name, QFile &file, QString &why, const Language &l)
{
    const QString folder = l.pick(QStringLiteral("es una carpeta"), QStringLiteral("it is a folder"));
#ifdef Q_OS_UNIX
    const int fd = ::open(name.bytes.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        why = folder;
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return false;
    }
    return true;
#else
    if (QFileInfo(name.shown).isDir()) {
        why = folder;
        return false;
    }
    file.setFileName(name.shown);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return false;
    }
    return true;
#endif
}

// Whether writing to output (a file, or the standard output device for "-")
// would write over the input (a file, or the standard input device for "-").
// Symbolic and hard links count as the same file.
bool writesOverInput(const FileName &input, const FileName &output, const CommandStreams &streams)
{
    if (!input.isStandardStream() && !output.isStandardStream()) {
        const QString in = QFileInfo(input.shown).canonicalFilePath();
        const QString out = QFileInfo(output.shown).canonicalFilePath();
        if (!in.isEmpty() && in == out && input.representable() && output.representable())
            return true;
    }
#ifdef Q_OS_UNIX
    struct stat in {};
    struct stat out {};
    const bool haveIn = input.isStandardStream() ? statDevice(streams.in, in) : statPath(input.bytes, in);
    const bool haveOut = output.isStandardStream() ? statDevice(streams.out, out) : statPath(output.bytes, out);
    // Only files can be written over; a terminal or a pipe on both sides is fine.
    if (haveIn && haveOut && S_ISREG(in.st_mode) && sameFile(in, out))
        return true;
#else
    Q_UNUSED(streams);
#endif
    return false;
}

// Whether the file names the very file standard output already writes to
// (/dev/stdout, /proc/self/fd/1, or the file it was redirected to): the
// results then go to standard output itself, never to a file put in its place.
bool isStandardOutput(const FileName &name, const CommandStreams &streams)
{
#ifdef Q_OS_UNIX
    struct stat named {};
    struct stat out {};
    return statPath(name.bytes, named) && statDevice(streams.out, out) && sameFile(named, out);
#else
    Q_UNUSED(name);
    Q_UNUSED(streams);
    return false;
#endif
}

// The bytes of the input still to come when the device is a regular file; -1
// when unknown (a pipe, a terminal).
qint64 inputSize(QIODevice *device)
{
#ifdef Q_OS_UNIX
    struct stat info {};
    if (!statDevice(device, info) || !S_ISREG(info.st_mode))
        return -1;
    const off_t at = ::lseek(app::descriptorOf(device), 0, SEEK_CUR);
    return at < 0 ? -1 : qint64(info.st_size) - qint64(at);
#else
    return device->isSequential() ? -1 : device->size() - device->pos();
#endif
}

bool isTerminal(QIODevice *device)
{
#ifdef Q_OS_UNIX
    const int fd = app::descriptorOf(device);
    return fd >= 0 && ::isatty(fd);
#else
    Q_UNUSED(device);
    return false;
#endif
}

// The progress line of a run: shown after the first second, then a few times
// a second, in place; cleared before any message and at the end.
class ProgressLine
{
public:
    ProgressLine(const std::function<void(const QString &)> &show, const Language &language, qint64 total)
        : m_show(show), m_language(language), m_total(total)
    {
        m_timer.start();
    }
    ~ProgressLine() { clear(); }

    void update(qint64 rows, qint64 bytes)
    {
        if (!m_show)
            return;
        const qint64 ms = m_timer.elapsed();
        if (ms < FirstShownAfterMs || (m_shown && ms - m_lastMs < IntervalMs))
            return;
        m_show(progressText(rows, ms, bytes, m_total, m_language));
        m_shown = true;
        m_lastMs = ms;
    }
    void clear()
    {
        if (m_shown)
            m_show(QString());
        m_shown = false;
    }

private:
    static constexpr qint64 FirstShownAfterMs = 1000;
    static constexpr qint64 IntervalMs = 250;
    std::function<void(const QString &)> m_show;
    Language m_language;
    qint64 m_total;
    QElapsedTimer m_timer;
    qint64 m_lastMs = 0;
    bool m_shown = false;
};

QString fieldRange(int n, const Language &l)
{
    const int whole = inputField(n).wholeMaximum;
    const QString to = l.pick(QStringLiteral("0 a %1"), QStringLiteral("0 to %1"));
    return n == 1 ? to.arg(whole) : to.arg(QString::number(whole) + l.pick(QStringLiteral(",99"), QStringLiteral(".99")));
}

// A count with its thousands grouped as the language writes them (Spanish
// groups from five digits on).
QString grouped(qint64 n, const Language &l)
{
    QString digits = QString::number(n);
    if (l.EnEspanol && digits.size() <= 4)
        return digits;
    const QChar separator = l.EnEspanol ? QLatin1Char('.') : QLatin1Char(',');
    for (qsizetype i = digits.size() - 3; i > 0 && digits.at(i - 1).isDigit(); i -= 3)
        digits.insert(i, separator);
    return digits;
}

// Seconds as m:ss, or h:mm:ss from an hour on.
QString duration(qint64 seconds)
{
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QLatin1Char zero('0');
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, zero).arg(s, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, zero);
}

} // namespace

bool wantsCommandLine(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h") || isOption(argument, "--batch")
            || isOption(argument, "--out") || isOption(argument, "--equation") || isOption(argument, "--delimiter"))
            return true;
    }
    return false;
}

Language messageLanguage(const QByteArray &lcAll, const QByteArray &lcMessages, const QByteArray &lang)
{
    Language language;
    for (const QByteArray *value : {&lcAll, &lcMessages, &lang}) {
        if (value->isEmpty())
            continue;
        // "es", or "es" followed by a territory, a codeset or a modifier.
        language.EnEspanol = value->startsWith("es")
                             && (value->size() == 2 || QByteArrayLiteral("_.@").contains(value->at(2)));
        break;
    }
    return language;
}

Language messageLanguage()
{
    return messageLanguage(qgetenv("LC_ALL"), qgetenv("LC_MESSAGES"), qgetenv("LANG"));
}

QString progressText(qint64 rows, qint64 elapsedMs, qint64 bytesDone, qint64 bytesTotal, const Language &l)
{
    const qint64 ms = qMax<qint64>(elapsedMs, 1);
    const qint64 rate = qint64(std::llround(double(rows) * 1000.0 / double(ms)));
    QString text = l.pick(QStringLiteral("velnora: %1 %2, %3 filas/s"), QStringLiteral("velnora: %1 %2, %3 rows/s"))
                       .arg(grouped(rows, l),
                            rows == 1 ? l.pick(QStringLiteral("fila"), QStringLiteral("row"))
                                      : l.pick(QStringLiteral("filas"), QStringLiteral("rows")),
                            grouped(rate, l));
    if (bytesTotal > 0) {
        const qint64 done = qBound<qint64>(0, bytesDone, bytesTotal);
        const int percent = int(double(done) * 100.0 / double(bytesTotal)); // never 100 before the end
        text += l.pick(QStringLiteral(", %1 %"), QStringLiteral(", %1%")).arg(percent);
        if (done > 0) {
            const double left = double(bytesTotal - done) * double(ms) / double(done) / 1000.0;
            text += l.pick(QStringLiteral(", quedan %1"), QStringLiteral(", %1 left"))
                        .arg(duration(qint64(std::ceil(left))));
        }
    }
    return text;
}

QString commandLineHelp(const Language &l)
{
    QString text = l.pick(
        QStringLiteral(
            "Uso: velnora                                  abre la ventana\n"
            "     velnora --batch ARCHIVO [--out ARCHIVO] [--equation 2009|2021]\n"
            "             [--delimiter auto|comma|semicolon|tab]\n"
            "                                              cribado renal por lotes\n"
            "     velnora --help                           este texto\n"
            "     velnora --version                        nombre y versión del programa\n"
            "     velnora --settings                       los ajustes en vigor y su origen\n"
            "\n"
            "El cribado renal por lotes lee un paciente por fila de un archivo CSV (ARCHIVO,\n"
            "o - para la entrada estándar) y escribe las mismas filas con los doce\n"
            "resultados de la calculadora renal, el estadio de ERC y la decisión del\n"
            "cribado de la enfermedad de Fabry en el archivo de --out (o en la salida\n"
            "estándar cuando falta --out o es -). Los números salen del mismo código que la\n"
            "pantalla de la calculadora. No hace falta pantalla gráfica. Los resultados\n"
            "nunca se escriben encima del archivo de entrada. Una ejecución de más de un\n"
            "segundo muestra su avance en la salida de error cuando esta es un terminal.\n"
            "\n"
            "Estadificación: los pacientes menores de 18 años se estadifican con CKiD U25\n"
            "creatinina; los adultos, con CKD-EPI 2009 (--equation 2009, la opción por\n"
            "defecto) o con CKD-EPI 2021 sin raza (--equation 2021, con la que afro no\n"
            "cambia el estadio). El estadio y egfr_alert usan el valor de esa ecuación\n"
            "redondeado a dos decimales.\n"
            "\n"
            "Entrada: valores separados por comas, puntos y coma o tabuladores, con las\n"
            "comillas de RFC 4180, finales de línea LF o CR LF, en UTF-8 con o sin marca\n"
            "de orden de bytes. La primera fila nombra las columnas, en cualquier orden y\n"
            "con mayúsculas o minúsculas, 1000 columnas como máximo; las demás columnas\n"
            "(un identificador, por ejemplo) pasan sin cambios, pero ninguna puede llevar\n"
            "el nombre de una columna de resultados. El separador es el primero de coma,\n"
            "punto y coma y tabulador con el que la fila de cabecera nombra todas las\n"
            "columnas necesarias (--delimiter auto, por defecto); --delimiter comma,\n"
            "semicolon o tab lo fija. Con coma, los números llevan punto decimal; con\n"
            "punto y coma o tabulador (como escriben las hojas de cálculo en idiomas con\n"
            "coma decimal), coma o punto decimal. Los números no llevan separador de\n"
            "miles: 1.234,5 se rechaza, y también un punto seguido de tres cifras en un\n"
            "archivo con punto y coma o tabulador (1.234 podría ser 1234). Los valores se\n"
            "toman como los guardan los campos de la calculadora: la edad en años enteros\n"
            "y los demás redondeados a dos decimales. Un valor fuera de su intervalo es un\n"
            "error.\n"
            "\n"
            "  columna            unidad                        intervalo\n"),
        QStringLiteral(
            "Usage: velnora                                start the window\n"
            "       velnora --batch FILE [--out FILE] [--equation 2009|2021]\n"
            "               [--delimiter auto|comma|semicolon|tab]\n"
            "                                              batch renal screening\n"
            "       velnora --help                         this text\n"
            "       velnora --version                      the program's name and version\n"
            "       velnora --settings                     the settings in force, by file\n"
            "\n"
            "Batch renal screening reads one patient per row of a CSV file (FILE, or - for\n"
            "standard input) and writes the same rows with the renal calculator's twelve\n"
            "results, the CKD stage and the Fabry disease screening decision to the --out\n"
            "file (or standard output when --out is absent or -). The numbers come from the\n"
            "same code as the calculator screen. No display is needed. The results are\n"
            "never written over the input file. A run longer than a second shows its\n"
            "progress on standard error when that is a terminal.\n"
            "\n"
            "Staging: patients under 18 are staged with CKiD U25 creatinine; adults with\n"
            "CKD-EPI 2009 (--equation 2009, the default) or the race-free CKD-EPI 2021\n"
            "(--equation 2021, where afro has no effect on the stage). The stage and\n"
            "egfr_alert use that equation's value rounded to two decimals.\n"
            "\n"
            "Input: values separated by commas, semicolons or tabs, with RFC 4180 quoting,\n"
            "LF or CR LF line ends, UTF-8 with or without a byte-order mark. The first row\n"
            "names the columns, in any order and any letter case, at most 1000 of them;\n"
            "other columns (an identifier, say) are carried through unchanged, but none\n"
            "may have the name of a result column. The delimiter is the first of comma,\n"
            "semicolon and tab under which the header row names every required column\n"
            "(--delimiter auto, the default); --delimiter comma, semicolon or tab sets it.\n"
            "With a comma, numbers use a decimal point; with a semicolon or a tab (as\n"
            "spreadsheets write in languages with a decimal comma), a decimal comma or\n"
            "point. Numbers have no thousands separator: 1.234,5 is refused, and so is a\n"
            "point followed by three digits in a semicolon or tab file (1.234 may mean\n"
            "1234). Values are taken as the calculator's fields hold them: the age in\n"
            "whole years, the others rounded to two decimals. A value outside its range\n"
            "is an error.\n"
            "\n"
            "  column             unit                          range\n"));
    const char *const units[10] = {"years", "kg", "m", "mg/dL (serum)", "mg/dL", "mg/L (serum)",
                                   "mg/L (= ug/mL)", "mg/dL (urine)", "g/dL (serum)", "mg/dL"};
    const char *const unidades[10] = {"años", "kg", "m", "mg/dL (suero)", "mg/dL", "mg/L (suero)",
                                      "mg/L (= ug/mL)", "mg/dL (orina)", "g/dL (suero)", "mg/dL"};
    const QStringList &columns = batchInputColumns();
    for (int n = 1; n <= 10; ++n) {
        text += QStringLiteral("  %1 %2 %3\n")
                    .arg(columns.at(n - 1), -18)
                    .arg(QString::fromUtf8(l.EnEspanol ? unidades[n - 1] : units[n - 1]), -29)
                    .arg(fieldRange(n, l));
    }
    text += l.pick(
        QStringLiteral(
            "  sex                M o F\n"
            "  afro               origen afroamericano: 0 o 1, yes o no, true o false\n"
            "\n"
            "Salida: las columnas de entrada y después\n"
            "  bmi                 índice de masa corporal, kg/m2\n"
            "  body_surface        superficie corporal (Du Bois), m2\n"
            "  cockcroft_gault     aclaramiento de Cockcroft-Gault, mL/min\n"
            "  cockcroft_gault_bsa Cockcroft-Gault corregido por superficie corporal,\n"
            "                      mL/min/1,73 m2\n"
            "  mdrd4               MDRD-4 (186), mL/min/1,73 m2\n"
            "  mdrd4_idms          MDRD-4 IDMS (175), mL/min/1,73 m2\n"
            "  mdrd6               MDRD-6, mL/min/1,73 m2\n"
            "  ckd_epi             CKD-EPI 2009 creatinina, mL/min/1,73 m2 (sea cual sea la\n"
            "                      ecuación que estadifica)\n"
            "  ckd_epi_cr_cys      CKD-EPI 2012 creatinina-cistatina C, mL/min/1,73 m2\n"
            "  ckd_epi_cys         CKD-EPI 2012 cistatina C, mL/min/1,73 m2\n"
            "  acr                 cociente albúmina/creatinina en orina, mg/g\n"
            "  corrected_calcium   calcio corregido por la albúmina, mg/dL\n"
            "  stage               estadio de ERC en notación KDIGO 2012 tal como lo muestra\n"
            "                      la calculadora (\"2 A2\"; \"-\" cuando el FGe o el cociente\n"
            "                      no es mayor que 0)\n"
            "  egfr_alert          1 cuando el FGe de la ecuación que estadifica es menor\n"
            "                      que 90; si no, 0\n"
            "  albuminuria_alert   1 cuando el cociente albúmina/creatinina es mayor que 30;\n"
            "                      si no, 0\n"
            "  flowchart_path      la rama del diagrama de cribado cuando alguna alerta es 1:\n"
            "                      male_under_50, male_50_or_over o female; si no, vacía\n"
            "  ckd_epi_2021        CKD-EPI 2021 creatinina (sin raza), mL/min/1,73 m2\n"
            "  ckd_epi_2021_cr_cys CKD-EPI 2021 creatinina-cistatina C (sin raza)\n"
            "  ckid_u25_cr         CKiD U25 creatinina (K x talla / creatinina), de 1 a 25\n"
            "                      años\n"
            "  ckid_u25_cys        CKiD U25 cistatina C (K / cistatina C), de 1 a 25 años\n"
            "  staging_equation    CKD-EPI 2009, CKD-EPI 2021 o CKiD U25\n"
            "  error               por qué la fila no tiene resultados; vacía si los tiene\n"
            "Los resultados llevan el separador de la entrada. Los números llevan dos\n"
            "decimales y no llevan separador de miles; la marca decimal es un punto cuando\n"
            "el separador es la coma, y una coma cuando es el punto y coma o el tabulador.\n"
            "Una celda queda vacía donde la calculadora muestra \"-.--\" (un FGe con una\n"
            "creatinina de 0, por ejemplo), y las celdas de CKiD U25 fuera de las edades\n"
            "de 1 a 25 o cuando un dato es 0; sin FGe el estadio es \"-\" y egfr_alert 0.\n"
            "Las palabras de los resultados (también las de la columna error) están en\n"
            "inglés sea cual sea el idioma de los mensajes, para que la misma entrada dé\n"
            "el mismo archivo en todas partes.\n"
            "\n"
            "Referencias: CKD-EPI 2009, Levey AS et al. Ann Intern Med 2009;150:604-12.\n"
            "CKD-EPI 2012 (cistatina C), Inker LA et al. N Engl J Med 2012;367:20-9.\n"
            "CKD-EPI 2021 (sin raza), Inker LA et al. N Engl J Med 2021;385:1737-49.\n"
            "CKiD U25, Pierce CB et al. Kidney Int 2021;99:948-56: K (creatinina) niños\n"
            "39,0 x 1,008^(edad-12) antes de los 12, 39,0 x 1,045^(edad-12) de 12 a menos\n"
            "de 18, 50,8 desde los 18; niñas 36,1 x 1,008^(edad-12), 36,1 x\n"
            "1,023^(edad-12), 41,4. K (cistatina C) niños 87,2 x 1,011^(edad-15) antes de\n"
            "los 15, 87,2 x 0,960^(edad-15) de 15 a menos de 18, 77,1 desde los 18; niñas\n"
            "79,9 x 1,004^(edad-12) antes de los 12, 79,9 x 0,974^(edad-12) de 12 a menos\n"
            "de 18, 68,3 desde los 18. MDRD: Levey AS et al. Ann Intern Med\n"
            "1999;130:461-70 y 2006;145:247-54. Cockcroft DW, Gault MH.\n"
            "Nephron 1976;16:31-41. Estadios: KDIGO 2012, Kidney Int Suppl 2013;3:1-150.\n"
            "\n"
            "Una fila que no se puede leer (un valor que falta o no es un número, un sexo\n"
            "desconocido, un valor fuera de su intervalo, un número de campos distinto del\n"
            "de la cabecera) se escribe con los resultados vacíos y un mensaje que nombra\n"
            "la columna errónea, y una línea en la salida de error da su número de fila;\n"
            "las demás filas se procesan. Una edad de 0 da los resultados pero no la\n"
            "decisión del cribado (la calculadora pide revisar los datos), con un mensaje\n"
            "en error.\n"
            "\n"
            "Los mensajes de la salida de error y esta ayuda siguen el idioma de LC_ALL,\n"
            "LC_MESSAGES o LANG (el primero que tenga valor): español si empieza por \"es\",\n"
            "inglés en otro caso.\n"
            "\n"
            "Estado de salida: 0 se calcularon todas las filas; 1 algunas filas tenían\n"
            "errores; 2 no se pudo leer la entrada, su cabecera no sirve (le falta una\n"
            "columna necesaria, tiene más de 1000 columnas o una con el nombre de una\n"
            "columna de resultados) o no se pudieron escribir los resultados.\n"),
        QStringLiteral(
            "  sex                M or F\n"
            "  afro               Afro-American origin: 0 or 1, yes or no, true or false\n"
            "\n"
            "Output: the input columns, then\n"
            "  bmi                 body-mass index, kg/m2\n"
            "  body_surface        body surface (Du Bois), m2\n"
            "  cockcroft_gault     Cockcroft-Gault clearance, mL/min\n"
            "  cockcroft_gault_bsa Cockcroft-Gault corrected for body surface, mL/min/1.73 m2\n"
            "  mdrd4               MDRD-4 (186), mL/min/1.73 m2\n"
            "  mdrd4_idms          MDRD-4 IDMS (175), mL/min/1.73 m2\n"
            "  mdrd6               MDRD-6, mL/min/1.73 m2\n"
            "  ckd_epi             CKD-EPI 2009 creatinine, mL/min/1.73 m2 (whatever stages)\n"
            "  ckd_epi_cr_cys      CKD-EPI 2012 creatinine-cystatin C, mL/min/1.73 m2\n"
            "  ckd_epi_cys         CKD-EPI 2012 cystatin C, mL/min/1.73 m2\n"
            "  acr                 urine albumin/creatinine ratio, mg/g\n"
            "  corrected_calcium   calcium corrected by albumin, mg/dL\n"
            "  stage               CKD stage in KDIGO 2012 notation as the calculator shows it\n"
            "                      (\"2 A2\"; \"-\" when the eGFR or the ratio is not above 0)\n"
            "  egfr_alert          1 when the staging equation's eGFR is below 90, else 0\n"
            "  albuminuria_alert   1 when the albumin/creatinine ratio is above 30, else 0\n"
            "  flowchart_path      the screening flowchart's path when either alert is 1:\n"
            "                      male_under_50, male_50_or_over or female; else empty\n"
            "  ckd_epi_2021        CKD-EPI 2021 creatinine (race-free), mL/min/1.73 m2\n"
            "  ckd_epi_2021_cr_cys CKD-EPI 2021 creatinine-cystatin C (race-free)\n"
            "  ckid_u25_cr         CKiD U25 creatinine (K x height / creatinine), ages 1-25\n"
            "  ckid_u25_cys        CKiD U25 cystatin C (K / cystatin C), ages 1-25\n"
            "  staging_equation    CKD-EPI 2009, CKD-EPI 2021 or CKiD U25\n"
            "  error               why the row has no results; empty when it has them\n"
            "The results keep the input's delimiter. Numbers have two decimals and no\n"
            "grouping, with a decimal point when the delimiter is a comma and a decimal\n"
            "comma when it is a semicolon or a tab. A cell is empty where the calculator\n"
            "shows \"-.--\" (an eGFR with a creatinine of 0, say), and the CKiD U25 cells\n"
            "outside ages 1 to 25 or when an input is 0; without an eGFR the stage is \"-\"\n"
            "and egfr_alert 0. The words in the results (the error column among them) are\n"
            "English whatever the language of the messages, so that the same input gives\n"
            "the same file everywhere.\n"
            "\n"
            "References: CKD-EPI 2009, Levey AS et al. Ann Intern Med 2009;150:604-12.\n"
            "CKD-EPI 2012 (cystatin C), Inker LA et al. N Engl J Med 2012;367:20-9.\n"
            "CKD-EPI 2021 (race-free), Inker LA et al. N Engl J Med 2021;385:1737-49.\n"
            "CKiD U25, Pierce CB et al. Kidney Int 2021;99:948-56: K (creatinine) boys\n"
            "39.0 x 1.008^(age-12) under 12, 39.0 x 1.045^(age-12) 12 to under 18, 50.8 from\n"
            "18; girls 36.1 x 1.008^(age-12), 36.1 x 1.023^(age-12), 41.4. K (cystatin C)\n"
            "boys 87.2 x 1.011^(age-15) under 15, 87.2 x 0.960^(age-15) 15 to under 18, 77.1\n"
            "from 18; girls 79.9 x 1.004^(age-12) under 12, 79.9 x 0.974^(age-12) 12 to\n"
            "under 18, 68.3 from 18. MDRD: Levey AS et al. Ann Intern Med 1999;130:461-70\n"
            "and 2006;145:247-54. Cockcroft DW, Gault MH. Nephron 1976;16:31-41. Stages:\n"
            "KDIGO 2012, Kidney Int Suppl 2013;3:1-150.\n"
            "\n"
            "A row that cannot be read (a missing or non-numeric value, an unknown sex, a\n"
            "value out of range, a wrong number of fields) is written with empty results and\n"
            "a message naming the column in error, and a line on standard error gives its\n"
            "row number; the other rows are processed. An age of 0 gives the results but no\n"
            "screening decision (the calculator asks to check the input values), with a\n"
            "message in error.\n"
            "\n"
            "Messages on standard error and this help follow the language of LC_ALL,\n"
            "LC_MESSAGES or LANG (the first that is set): Spanish when it starts with \"es\",\n"
            "English otherwise.\n"
            "\n"
            "Exit status: 0 every row was computed; 1 some rows had errors; 2 the input could\n"
            "not be read, its header is unusable (a required column missing, more than 1000\n"
            "columns, or one named as a result column), or the results could not be\n"
            "written.\n"));
    text += QLatin1Char('\n') + Settings::helpText(l);
    return text;
}

int runCommandLine(const QStringList &arguments, const CommandStreams &streams)
{
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes << QFile::encodeName(argument);
    return runCommandLine(bytes, streams);
}

int runCommandLine(const QList<QByteArray> &arguments, const CommandStreams &streams)
{
    const Language &l = streams.language;
    ProgressLine *progress = nullptr;
    auto error = [&streams, &progress](const QString &message) {
        if (progress)
            progress->clear(); // the message takes the line
        if (streams.err)
            streams.err(QStringLiteral("velnora: ") + message);
    };
    const QString outputClosed = l.pick(QStringLiteral("la salida estándar está cerrada"),
                                        QStringLiteral("standard output is closed"));

    const Arguments parsed = parseArguments(arguments, l);
    if (!parsed.problem.isEmpty()) {
        error(parsed.problem + l.pick(QStringLiteral(" (véase velnora --help)"), QStringLiteral(" (see velnora --help)")));
        return 2;
    }
    if (parsed.help) {
        if (!streams.out) {
            error(l.pick(QStringLiteral("no se puede escribir la ayuda: %1"), QStringLiteral("cannot write the help: %1"))
                      .arg(outputClosed));
            return 2;
        }
        const QByteArray text = commandLineHelp(l).toUtf8();
        streams.out->write(text);
        return 0;
    }

    const FileName &inputPath = parsed.batch;
    const FileName outputPath = parsed.out.given() ? parsed.out : fileName(StandardStream);
    const QString inputName = inputPath.isStandardStream()
                                  ? l.pick(QStringLiteral("entrada estándar"), QStringLiteral("standard input"))
                                  : shownName(inputPath.shown);
    const QString outputName = shownName(outputPath.shown);

    QFile inputFile;
    QIODevice *input = streams.in;
    if (!inputPath.isStandardStream()) {
        QString why;
        if (!openInput(inputPath, inputFile, why, l)) {
            error(l.pick(QStringLiteral("no se puede leer %1: %2"), QStringLiteral("cannot read %1: %2")).arg(inputName, why));
            return 2;
        }
        input = &inputFile;
    }
    if (!input) {
        error(l.pick(QStringLiteral("no se puede leer la entrada estándar: está cerrada"),
                     QStringLiteral("cannot read standard input: it is closed")));
        return 2;
    }
    if (writesOverInput(inputPath, outputPath, streams)) {
        error(l.pick(QStringLiteral("%1 es el archivo de entrada; los resultados nunca se escriben encima de él"),
                     QStringLiteral("%1 is the input file; the results are never written over it"))
                  .arg(outputPath.isStandardStream()
                           ? l.pick(QStringLiteral("la salida estándar"), QStringLiteral("standard output"))
                           : outputName));
        return 2;
    }

    // A results file appears whole, and only when the run did not fail.
    QIODevice *output = streams.out;
    const bool toStandardOutput = outputPath.isStandardStream() || isStandardOutput(outputPath, streams);
    if (!toStandardOutput && !outputPath.representable()) {
        // The file functions behind a results file take names as text.
        error(l.pick(QStringLiteral("no se puede escribir %1: el nombre no es UTF-8 válido; escriba en la salida "
                                    "estándar (--out -) y rediríjala"),
                     QStringLiteral("cannot write %1: the name is not valid UTF-8; write to standard output "
                                    "(--out -) and redirect it"))
                  .arg(outputName));
        return 2;
    }
    safefile::OutputFile outputFile(outputPath.shown);
    const bool outputExisted = !outputPath.isStandardStream() && QFileInfo::exists(outputPath.shown);
    if (!toStandardOutput) {
        if (!outputFile.open()) {
            error(l.pick(QStringLiteral("no se puede escribir %1: %2"), QStringLiteral("cannot write %1: %2"))
                      .arg(outputName, outputFile.errorString()));
            return 2;
        }
        output = outputFile.device();
    }
    if (!output) {
        error(l.pick(QStringLiteral("no se pueden escribir los resultados: %1"),
                     QStringLiteral("cannot write the results: %1"))
                  .arg(outputClosed));
        return 2;
    }
    const bool toFile = output != streams.out;

    // Progress on a terminal, unless the results go to that terminal too.
    ProgressLine progressLine(isTerminal(streams.out) && !toFile ? std::function<void(const QString &)>()
                                                                 : streams.status,
                              l, inputSize(input));
    progress = &progressLine;

    BatchOptions options;
    options.adult = parsed.equation == QLatin1String("2021") ? AdultEquation::CkdEpi2021 : AdultEquation::CkdEpi2009;
    options.delimiter = parsed.delimiter == QLatin1String("comma")       ? BatchDelimiter::Comma
                        : parsed.delimiter == QLatin1String("semicolon") ? BatchDelimiter::Semicolon
                        : parsed.delimiter == QLatin1String("tab")       ? BatchDelimiter::Tab
                                                                         : BatchDelimiter::Auto;
    options.language = l;
    options.progress = [&progressLine](qint64 rows, qint64 bytes) { progressLine.update(rows, bytes); };
    const BatchSummary summary = runBatch(
        *input, *output, [&](const QString &line) { error(inputName + QStringLiteral(": ") + line); }, options);
    progressLine.clear();
    if (summary.fatal) {
        if (toFile)
            outputFile.cancel();
        error(inputName + QStringLiteral(": ") + summary.fatalMessage);
        if (toFile && outputExisted && outputFile.kind() != safefile::OutputFile::Kind::Direct)
            error(l.pick(QStringLiteral("%1 se ha dejado como estaba"), QStringLiteral("%1 was left as it was"))
                      .arg(outputName));
        return 2;
    }
    if (toFile) {
        if (!outputFile.commit()) {
            error(l.pick(QStringLiteral("no se puede escribir %1: %2"), QStringLiteral("cannot write %1: %2"))
                      .arg(outputName, outputFile.errorString()));
            return 2;
        }
    } else if (auto *file = qobject_cast<QFile *>(output);
               file && (!file->flush() || file->error() != QFileDevice::NoError)) {
        error(l.pick(QStringLiteral("no se puede escribir en la salida estándar: %1"),
                     QStringLiteral("cannot write standard output: %1"))
                  .arg(file->errorString()));
        return 2;
    }
    if (summary.errorRows > 0) {
        error(l.pick(QStringLiteral("%1: %2 de %3 filas tenían errores; véase la columna error"),
                     QStringLiteral("%1: %2 of %3 rows had errors; see the error column"))
                  .arg(inputName)
                  .arg(summary.errorRows)
                  .arg(summary.rows));
    }
    return summary.exitCode();
}

} // namespace renal
