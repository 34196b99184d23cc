# The package's copyright, in Debian's machine-readable format, its years running to the year of
# the last commit:
#   cmake -DMODELE=copyright.in -DSORTIE=copyright -DSOURCES=dir "-DMAINTENEUR=Name <address>"
#         -DADRESSE=url -P Copyright.cmake
# That commit's date is SOURCE_DATE_EPOCH when the package build gives it, else git's, else (a copy
# of the sources without their history) the date of their CMakeLists.txt, as scripts/package.sh
# dates the package.
cmake_minimum_required(VERSION 3.25)
set(epoque "$ENV{SOURCE_DATE_EPOCH}")
if(epoque STREQUAL "")
  execute_process(COMMAND git -C "${SOURCES}" log -1 --format=%ct
    OUTPUT_VARIABLE epoque OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(epoque MATCHES "^[0-9]+$")
  # The time string(TIMESTAMP) gives is SOURCE_DATE_EPOCH's when it is set.
  set(ENV{SOURCE_DATE_EPOCH} "${epoque}")
  string(TIMESTAMP VEXO_DERNIERE_ANNEE "%Y" UTC)
else()
  file(TIMESTAMP "${SOURCES}/CMakeLists.txt" VEXO_DERNIERE_ANNEE "%Y" UTC)
endif()
set(VEXO_MAINTENEUR "${MAINTENEUR}")
set(VEXO_ADRESSE "${ADRESSE}")
configure_file("${MODELE}" "${SORTIE}" @ONLY)
