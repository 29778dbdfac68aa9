# chimewell_precompile(TARGET [WIDGETS] [TESTS] [FIRST HEADER]): the Qt (and GoogleTest) headers most files
# of TARGET include, parsed once instead of once per file: most of a build's time went into
# parsing them again and again. WIDGETS adds the widget headers, TESTS the test framework's.
# A target of one or two files gains nothing and is left alone. FIRST is a header every file
# of TARGET must see first: it goes into the precompiled header, or is forced into each file
# where there is none (a file can use one precompiled header only, and only before anything
# else). Off with -DCHIMEWELL_PRECOMPILE=OFF (a check that every file includes what it uses).
#
# One precompiled header serves every target of the same kind (the same headers, the same
# kind of target, the same options): each weighs about 170 MB, and one per target filled
# gigabytes of a build folder. The compiler refuses a header made with other options or
# macros, and -Winvalid-pch says so.
option(CHIMEWELL_PRECOMPILE "Precompile the Qt and GoogleTest headers, once per kind of target" ON)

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
    # The maker of a kind's header is a target of its own with the Qt (and GoogleTest) modules
    # alone, so that it defines no macro a target of that kind lacks (the compiler would refuse
    # the header), and the target's own options, which change what the headers define.
    get_target_property(type ${target} TYPE)
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    string(MD5 kind "${type};${P_WIDGETS};${P_TESTS};${P_FIRST};${options};${definitions}")
    string(SUBSTRING ${kind} 0 8 kind)
    set(maker chimewell_precompiled_${kind})
    if(NOT TARGET ${maker})
        set(source ${CMAKE_BINARY_DIR}/precompiled/${maker}.cpp)
        if(type STREQUAL "EXECUTABLE")
            file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
            add_executable(${maker} ${source})
        else()
            file(CONFIGURE OUTPUT ${source} CONTENT "// Makes the precompiled header only.\n")
            add_library(${maker} OBJECT ${source})
        endif()
        set_target_properties(${maker} PROPERTIES AUTOMOC OFF
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/precompiled)
        target_link_libraries(${maker} PRIVATE Qt6::Core Qt6::Sql)
        if(P_WIDGETS)
            target_link_libraries(${maker} PRIVATE Qt6::Widgets)
        endif()
        if(P_TESTS)
            target_link_libraries(${maker} PRIVATE GTest::gtest GTest::gmock)
        endif()
        if(options)
            target_compile_options(${maker} PRIVATE ${options})
        endif()
        if(definitions)
            target_compile_definitions(${maker} PRIVATE ${definitions})
        endif()
        target_precompile_headers(${maker} PRIVATE ${P_FIRST} ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${maker})
endfunction()
