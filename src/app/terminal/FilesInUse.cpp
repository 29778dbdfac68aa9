/*
 * Builds the closing text of --help. It lists the paths this copy uses, each escaped for the
 * terminal, and then gives the rule that places the store when no data folder is given.
 */
#include "FilesInUse.h"

#include "ProgramPaths.h"
#include "TerminalText.h"
#include "notify/AutostartEntry.h"

QString filesInUse(const QString &dataDirOverride)
{
    const ProgramPaths::Layout layout = ProgramPaths::layout();
    // The override passes through ProgramPaths::dataDir, so the store line shows the store that
    // --data-dir selects.
    const QString store = ProgramPaths::storePath(ProgramPaths::dataDir(dataDirOverride));
    const AutostartEntry::Folders autostart = AutostartEntry::Folders::fromEnvironment();
    QString text = QStringLiteral("\nFiles of this copy:\n"
                                  "  alert store     %1\n"
                                  "  start at login  %2/%3 (chimewell autostart status)\n"
                                  "  pictures        %4\n"
                                  "  desktop library %5\n")
                       .arg(escapedForTerminal(store), escapedForTerminal(autostart.user),
                            AutostartEntry::fileName, escapedForTerminal(layout.imagesDir),
                            escapedForTerminal(layout.desktopLibrary));
    // Only the default rule is spelled out here, because the store line above already shows any
    // folder chosen with --data-dir.
    text +=
        layout.copy == ProgramPaths::Copy::Installed
            ? QStringLiteral("This copy is installed: without --data-dir it keeps its store in\n"
                             "$XDG_DATA_HOME/chimewell (by default ~/.local/share/chimewell).\n")
            : QStringLiteral("This copy runs from its build folder: without --data-dir it keeps "
                             "its store\nin Data/ beside the program.\n");
    return text;
}
