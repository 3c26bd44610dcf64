# Build time: a faster linker, and precompiled headers shared by the targets
# whose compile options match.

option(PELLANOR_PCH "Precompile the standard, Qt and GoogleTest headers" ON)
if(PELLANOR_FUZZ)
    # The fuzz build instruments single targets; their options differ from
    # their neighbours', so a shared header would not fit them.
    set(PELLANOR_PCH OFF)
endif()

# lld links the test programs in a fraction of the time of the default linker.
include(CheckLinkerFlag)
find_program(PELLANOR_LLD ld.lld)
if(PELLANOR_LLD)
    check_linker_flag(CXX -fuse-ld=lld PELLANOR_HAVE_LLD)
    if(PELLANOR_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# ccache caches the compiles that use a precompiled header only when told that
# the header's macros and __TIME__ need no check; the header itself is rebuilt
# whenever what it includes changes.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND PELLANOR_PCH)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros"
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# What the units include most: the standard library, then Qt Widgets, then
# GoogleTest. A header missing from a unit's own includes still fails the
# sanitizer build, which clang compiles without these headers precompiled.
set(PELLANOR_PCH_STD <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <deque> <functional> <map>
    <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>)
set(PELLANOR_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFile> <QGridLayout> <QHBoxLayout>
    <QHeaderView> <QLabel> <QLineEdit> <QPushButton> <QRadioButton> <QSpinBox> <QString> <QTimer>
    <QTreeWidget> <QVBoxLayout> <QWidget>)
set(PELLANOR_PCH_GTEST <gtest/gtest.h>)

# pellanor_share_pch(<group> <target>...): the targets share one precompiled
# header. A precompiled header serves only compiles with its own options
# (optimisation level, sanitizers, -fPIC or -fPIE) and with at least the
# macros it was made with, so each group has a header made by a unit of its
# own with the group's options and the fewest macros: std_lib (libraries and
# programs without Qt), qt_lib (over Qt Widgets, -fPIC), std_test and qt_test
# (the same for test code, which pellanor_test_code compiles without
# optimisation). -Winvalid-pch (an error with PELLANOR_WERROR) shows where a
# target does not fit its group.
function(pellanor_share_pch group)
    if(NOT PELLANOR_PCH)
        return()
    endif()
    set(donor pellanor_pch_${group})
    if(NOT TARGET ${donor})
        set(headers ${PELLANOR_PCH_STD})
        if(group MATCHES "^qt_")
            list(APPEND headers ${PELLANOR_PCH_QT})
        endif()
        if(group MATCHES "_test$")
            list(APPEND headers ${PELLANOR_PCH_GTEST})
        endif()
        set(source ${CMAKE_BINARY_DIR}/pch/${group}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "// Makes the precompiled header of the ${group} targets.\n")
        add_library(${donor} OBJECT ${source})
        target_link_libraries(${donor} PRIVATE pellanor_warnings)
        if(group MATCHES "^qt_")
            target_link_libraries(${donor} PRIVATE Qt6::Widgets)
        endif()
        if(group MATCHES "_test$")
            target_link_libraries(${donor} PRIVATE GTest::gtest pellanor_test_code)
        endif()
        target_precompile_headers(${donor} PRIVATE ${headers})
    endif()
    foreach(target ${ARGN})
        get_target_property(type ${target} TYPE)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            target_precompile_headers(${target} REUSE_FROM ${donor})
        endif()
    endforeach()
endfunction()
