# cmake -DNM=nm -DOBJECT=file.o -DENTRY=name -P CheckOneEntry.cmake
# Fails when the object file defines code of external linkage other than the function ENTRY
# (demangled, without its parameters): see the AVX2 loops in src/CMakeLists.txt. Data (such as
# the reference to the C++ personality routine that unwinding tables need) holds no instructions.
execute_process(COMMAND ${NM} --defined-only --extern-only -C ${OBJECT}
  OUTPUT_VARIABLE listing ERROR_VARIABLE problem RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${OBJECT}: ${problem}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(others "")
foreach(line IN LISTS lines)
  # ADDRESS TYPE NAME, of code: T (text), W (weak, as inline functions and templates are), i (indirect)
  if(line MATCHES "^[0-9a-fA-F]* *[TWi] (.*)$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name STREQUAL "${ENTRY}()")
      string(APPEND others "\n  ${name}")
    endif()
  endif()
endforeach()
if(others)
  message(FATAL_ERROR "${OBJECT} must define nothing of external linkage but ${ENTRY}, and defines:${others}\n"
    "Code built for AVX2 could then run on CPUs without it: give it internal linkage, or keep it out of that file.")
endif()
