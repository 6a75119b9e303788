# Helpers shared by every folder's CMakeLists.txt.

# Adds every .cpp and .h of the calling folder (main.cpp excepted) to <target>.
function(orvantel_folder_sources target)
    file(GLOB srcs CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    if(srcs)
        target_sources(${target} PRIVATE ${srcs})
    endif()
endfunction()

# A platform layer: a static library of the folder's sources.
# orvantel_platform_layer(<layer> [LIBS ...])
function(orvantel_platform_layer layer)
    cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
    add_library(orv_${layer} STATIC)
    orvantel_folder_sources(orv_${layer})
    target_include_directories(orv_${layer} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(orv_${layer} PUBLIC ${L_LIBS})
endfunction()

# The folder's tests/*.cpp as one test executable run by ctest.
# orvantel_tests(<name> LIBS ...)
function(orvantel_tests name)
    cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
    if(NOT ORVANTEL_TESTS)
        return()
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h")
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${T_LIBS} orvantel_testsupport)
    # A test that calls GTEST_SKIP counts as skipped in ctest, its reason in
    # its output: the discovered tests carry the "[  SKIPPED ]" pattern.
    # One OpenMP thread in the imaging kit: LeakSanitizer's end-of-run scan
    # crashes on the dynamic thread storage its worker threads leave behind.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                         PROPERTIES TIMEOUT 600 ENVIRONMENT OMP_NUM_THREADS=1)
endfunction()

# A Google Benchmark executable of the folder's bench/*.cpp.
function(orvantel_benchmark name)
    cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
    if(NOT ORVANTEL_BENCHMARKS)
        return()
    endif()
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp")
    add_executable(${name} ${srcs})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    orvantel_bench_definitions(${name})
endfunction()

# What every benchmark program is told: the resources, and the folder of the
# build tree where the photographs it makes once are kept between runs.
function(orvantel_bench_definitions name)
    target_compile_definitions(${name} PRIVATE
                               ORVANTEL_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
                               ORVANTEL_BENCH_CACHE="${PROJECT_BINARY_DIR}/bench-photos")
endfunction()
