# chimewell_precompile(TARGET [WIDGETS] [TESTS] [FIRST HEADER]): the Qt (and GoogleTest) headers most files
# of TARGET include, parsed once for the target instead of once per file: most of a build's
# time went into parsing them again and again. WIDGETS adds the widget headers, TESTS the
# test framework's. A target of one or two files gains nothing and is left alone. FIRST is a
# header every file of TARGET must see first: it goes into the precompiled header, or is
# forced into each file where there is none (a file can use one precompiled header only, and
# only before anything else). Off with -DCHIMEWELL_PRECOMPILE=OFF (a check that every file includes
# what it uses).
option(CHIMEWELL_PRECOMPILE "Precompile the Qt and GoogleTest headers per target" ON)

function(chimewell_precompile target)
    cmake_parse_arguments(P "WIDGETS;TESTS" "FIRST" "" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources files)
    if(NOT CHIMEWELL_PRECOMPILE OR files LESS 3)
        if(P_FIRST)
            target_compile_options(${target} PRIVATE -include ${P_FIRST})
        endif()
        return()
    endif()
    set(headers <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
        <QObject> <QSqlDatabase> <QSqlError> <QSqlQuery> <QString> <QStringList> <QTextStream>
        <QTimer> <QVariant> <functional> <memory> <optional> <vector>)
    if(P_WIDGETS)
        list(APPEND headers <QApplication> <QDialog> <QKeyEvent> <QLabel> <QMenu> <QPainter>
             <QPixmap> <QWidget>)
    endif()
    if(P_TESTS)
        list(APPEND headers <QTemporaryDir> <gmock/gmock.h> <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${P_FIRST} ${headers})
endfunction()
