# The package the package tests read, built once per run of the suite before them (the ctest
# fixture "paquet"): CPack makes it from the test build into a folder emptied first.
#   cmake -DCPACK=cpack -DCONFIGURATION=CPackConfig.cmake -DDOSSIER=folder -P Construit.cmake
# Without Debian's package tools there is no package to make: the tests say so and are skipped.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${DOSSIER}")
find_program(shlibdeps dpkg-shlibdeps)
find_program(dpkg_deb dpkg-deb)
if(NOT shlibdeps OR NOT dpkg_deb)
  message(STATUS "dpkg-dev n'est pas installé : pas de paquet")
  return()
endif()
execute_process(COMMAND "${CPACK}" --config "${CONFIGURATION}" -G DEB -B "${DOSSIER}"
  RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cpack a échoué (${code}) :\n${sortie}${erreurs}")
endif()
