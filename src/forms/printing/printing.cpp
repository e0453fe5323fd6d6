// Printing, the program's side: the shared printer and the print job, which reach Qt's print
// support only through the printing module, loaded here when first needed.
#include "forms/printing/printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJsonObject>
#include <QPluginLoader>

#include <link.h>

#include <cstring>

namespace forms {
namespace {

PrintingModule *Module = nullptr;
QString ModuleFile;

// The module's file, found from the program's own folder as it is installed, so that the build
// tree (which mirrors that layout) and any install prefix work alike.
QString DefaultModuleFile() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                           QString::fromUtf8(PRUHOMAT_PRINTING_MODULE));
}

// Whether `file` holds every byte that loading it would map. The dynamic loader maps the
// segments of a shared object straight from the file; a file cut short leaves pages of the
// mapping with nothing behind them, and the first touch of one kills the process with SIGBUS.
// So the ELF header, the program header table, every loaded segment and the section header
// table (which lies at the very end, where a cut is) must all lie within the file.
bool WholeSharedObject(const QString &file) {
    QFile elf(file);
    if (!elf.open(QIODevice::ReadOnly))
        return false;
    const quint64 size = quint64(elf.size());
    ElfW(Ehdr) header;
    if (elf.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header))
        return false;
    const auto within = [size](quint64 offset, quint64 count, quint64 length) {
        return offset <= size && (length == 0 || count <= (size - offset) / length);
    };
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != (sizeof(void *) == 8 ? ELFCLASS64 : ELFCLASS32) ||
        header.e_type != ET_DYN || header.e_phentsize != sizeof(ElfW(Phdr)) ||
        !within(header.e_phoff, header.e_phnum, header.e_phentsize) ||
        !within(header.e_shoff, header.e_shnum, header.e_shentsize))
        return false;
    if (!elf.seek(qint64(header.e_phoff)))
        return false;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment;
        if (elf.read(reinterpret_cast<char *>(&segment), sizeof segment) != qint64(sizeof segment))
            return false;
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, segment.p_filesz, 1))
            return false;
    }
    return true;
}

// Makes the module in `file` the printing module, or returns the reason it is refused. Qt reads a
// plug-in's metadata from the file without loading it, so the interface version is checked
// before any code of the module runs.
std::optional<QString> LoadModule(const QString &file) {
    const auto refuse = [&file](const char *reason) -> std::optional<QString> {
        return QStringLiteral("Tisk není k dispozici: modul tisku „%1“ nelze načíst (%2).")
            .arg(QDir::toNativeSeparators(file), QString::fromUtf8(reason));
    };
    if (!QFileInfo(file).isFile())
        return refuse("soubor nebyl nalezen");
    if (!WholeSharedObject(file))
        return refuse("soubor je poškozený, zkrácený nebo to není modul tisku");
    QPluginLoader loader(file);
    const QString interface = loader.metaData().value(QStringLiteral("IID")).toString();
    if (interface.isEmpty())
        return refuse("soubor je poškozený, zkrácený nebo to není modul tisku");
    if (interface != QLatin1String(PRUHOMAT_PRINTING_MODULE_IID))
        return refuse("modul patří k jinému sestavení programu");
    // The library stays loaded for the rest of the run.
    auto *module = qobject_cast<PrintingModule *>(loader.instance());
    if (!module) {
        loader.unload();
        return refuse("modul tisk neposkytuje");
    }
    Module = module;
    return std::nullopt;
}

} // namespace

std::optional<QString> LoadPrinting() {
    if (Module)
        return std::nullopt;
    return LoadModule(ModuleFile.isEmpty() ? DefaultModuleFile() : ModuleFile);
}

PrintingModule &Printing() {
    Q_ASSERT(Module);
    return *Module;
}

void UsePrinting(PrintingModule &module) {
    Module = &module;
}

void UsePrintingModuleFile(const QString &file) {
    ModuleFile = file;
    Module = nullptr;
}

SharedPrinter::SharedPrinter() = default;
SharedPrinter::~SharedPrinter() = default;

QPrinter &SharedPrinter::Printer() {
    if (!printer_)
        printer_.reset(Printing().NewPrinter());
    return *printer_;
}

std::optional<QString> PrintText(QWidget *parent, QPrinter &printer, const QString &text,
                                 const QFont &font, const QString &title) {
    return Printing().Print(parent, printer, text, font, title);
}

} // namespace forms
