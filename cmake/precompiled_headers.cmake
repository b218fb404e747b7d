# Precompiled headers for the heavy, stable headers: the standard library, Qt Widgets, GoogleTest.
#
# About half a compile's processor time here is parsing headers, most of it those three. Each kind of target
# below shares one precompiled header, built once by a donor of its own and reused by the kind's targets
# (REUSE_FROM), so a build compiles four headers more and parses the heavy headers four times in all.
#
# ccache and precompiled headers work against each other: a precompiled header holds the absolute path of the
# checkout, so ccache would miss every source that uses it in a fresh clone, the case that makes a clean clone on
# a machine that built main before quick. KVX_PCH therefore defaults to ON only where no compiler launcher (the
# ccache the top-level file sets, or one given) is used; set it either way with -DKVX_PCH=ON/OFF.
#
# A source must still include what it uses: the builds without precompiled headers (the test command's, with
# ccache) would otherwise fail.

if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(kvx_pch_default OFF)
else()
  set(kvx_pch_default ON)
endif()
option(KVX_PCH "Precompile the standard library, Qt Widgets and GoogleTest headers" ${kvx_pch_default})

set(KVX_PCH_STD
  <algorithm> <array> <chrono> <cstddef> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <sstream> <string> <string_view> <utility> <vector>)
set(KVX_PCH_QT
  <QApplication> <QComboBox> <QDialog> <QGroupBox> <QLabel> <QLineEdit> <QPlainTextEdit> <QPointer>
  <QPushButton> <QRadioButton> <QString> <QTabWidget> <QTimer> <QVBoxLayout> <QWidget>)
# <QTest> and Qt6::Test stay out of the shared headers: Qt6::Test defines QT_TESTCASE_BUILDDIR as each test
# target's own folder, and a header made under one definition is refused under another.
set(KVX_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# The targets of each kind. Each kind's header is built by a donor of its own, an object library with an empty
# source that links the least every target of the kind links, so that no target has to be built before another
# only for its header. GCC refuses a precompiled header when a macro defined while it was made (QT_NETWORK_LIB,
# GTEST_HAS_PTHREAD, ...) is missing or different where it is used; a macro defined only where it is used is
# fine as long as the header does not read it. A target not listed compiles as before; a target this build
# does not have is left out.
set(KVX_PCH_CORE_TARGETS
  kvx_link kvx_platform kvx_settings_engine kvx_settings_areas kvx_settings_record kvx_backup_core kvx_cli
  kvx-sim kvx_test_support kvx_sim_device_support kvx_backup_test_support kvx_cli_test_support
  kvx_settings_test_exchange)
set(KVX_PCH_QT_TARGETS
  kvx_ui kvx_settings_pages kvx_settings_shell kvx_backup_app settings_page_screenshots)
set(KVX_PCH_TEST_TARGETS
  link_tests kvx_link_peers sim_tests platform_tests backup_tests cli_tests settings_engine_tests
  settings_areas_tests serial_discovery_tests)
set(KVX_PCH_GUI_TEST_TARGETS
  kvx_gui_test_support kvx_settings_shell_fixture ui_tests backup_app_tests settings_shell_tests
  settings_pages_tests settings_port_windows_tests settings_shell_screenshots backup_app_screenshots
  settings_window_bench)

# kvx_precompile_headers(<kind> TARGETS <targets> LIBRARIES <libraries> HEADERS <headers>)
function(kvx_precompile_headers kind)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TARGETS;LIBRARIES;HEADERS")
  set(donor kvx_pch_${kind})
  set(source ${CMAKE_BINARY_DIR}/${donor}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The donor of the ${kind} precompiled header.\n")
  add_library(${donor} OBJECT ${source})
  set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${donor} PRIVATE ${arg_LIBRARIES})
  target_precompile_headers(${donor} PRIVATE ${arg_HEADERS})
  foreach(target IN LISTS arg_TARGETS)
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
  endforeach()
endfunction()

if(KVX_PCH)
  kvx_precompile_headers(core TARGETS ${KVX_PCH_CORE_TARGETS} HEADERS ${KVX_PCH_STD})
  if(KVX_GUI)
    kvx_precompile_headers(qt TARGETS ${KVX_PCH_QT_TARGETS} LIBRARIES Qt6::Widgets
                           HEADERS ${KVX_PCH_STD} ${KVX_PCH_QT})
  endif()
  if(KVX_TESTS)
    kvx_precompile_headers(test TARGETS ${KVX_PCH_TEST_TARGETS} LIBRARIES GTest::gmock
                           HEADERS ${KVX_PCH_STD} ${KVX_PCH_TEST})
    if(KVX_GUI)
      kvx_precompile_headers(gui_test TARGETS ${KVX_PCH_GUI_TEST_TARGETS}
                             LIBRARIES Qt6::Widgets GTest::gmock
                             HEADERS ${KVX_PCH_STD} ${KVX_PCH_QT} ${KVX_PCH_TEST})
    endif()
  endif()
endif()
