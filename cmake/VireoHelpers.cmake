# vireo_test_flags(target): a test program's own files are compiled for a quick build, not for
# speed: -Og and line tables only in the optimised configurations (the libraries under test keep
# the build's flags). Optimising and describing the tests' expanded assertion macros in full was
# about half of the build's compile time.
function(vireo_test_flags NAME)
  target_compile_options(${NAME} PRIVATE "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og;-g1>")
endfunction()

# vireo_gtest(NAME name SOURCES ... LIBS ...): a GoogleTest program registered with CTest.
function(vireo_gtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  vireo_test_flags(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VIREO_SOURCE_DIR=${PROJECT_SOURCE_DIR};VIREO_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# vireo_qtest(NAME name SOURCES ... LIBS ...): a Qt Test program (widgets, painting), run offscreen.
function(vireo_qtest)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  vireo_test_flags(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} Qt6::Test)
  vireo_qt_target(${T_NAME})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  # Label "qt": the sanitizer pass runs these without leak detection (fontconfig and Qt keep
  # allocations until exit).
  set_tests_properties(${T_NAME} PROPERTIES LABELS qt
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VIREO_SOURCE_DIR=${PROJECT_SOURCE_DIR};VIREO_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
endfunction()

# vireo_bench(NAME name SOURCES ... LIBS ...): a Google Benchmark program (not a test).
function(vireo_bench)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
endfunction()

# vireo_core_lib(name SOURCES...): one subsystem's Qt-free static library. What it may include
# is set by src/CMakeLists.txt (vireo_layer_includes), not here.
function(vireo_core_lib NAME)
  add_library(${NAME} STATIC ${ARGN})
endfunction()

# vireo_qt_target(target): runs moc and rcc for a target that uses Qt.
function(vireo_qt_target NAME)
  set_target_properties(${NAME} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()
