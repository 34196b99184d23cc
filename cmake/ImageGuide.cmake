# Pictures of the program's windows for the guide: runs one offscreen scripted run of the program
# and keeps the pictures it writes.
#   cmake -DPROGRAMME=... -DOPTION=--acquisition-x -DDOSSIER=work-folder -DIMAGE=out.png -P ImageGuide.cmake
# keeps the one picture of a scripted acquisition as IMAGE;
#   cmake -DPROGRAMME=... -DOPTION=--images-guide -DDOSSIER=work-folder -DNOMS=a,b -DDESTINATION=dir ...
# keeps the pictures a.png, b.png of a run that writes several, exactly those, in DESTINATION.
# The run gets a home, a runtime folder and a session bus of its own, so that it neither reads nor
# writes the settings of whoever builds, and never answers that user's session; and the screen of
# a class's laptop, 1280 x 800, so that each window opens at the size a user first sees it.
cmake_minimum_required(VERSION 3.25)
# The files go where a user's go, the data folder in the home: a window that names the folder of
# the file it wrote names the same one whatever the build folder.
set(donnees "${DOSSIER}/maison/Documents/Kurvana")
file(REMOVE_RECURSE "${DOSSIER}")
file(MAKE_DIRECTORY "${donnees}" "${DOSSIER}/run")
file(CHMOD "${DOSSIER}/run" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} "${DOSSIER}/maison")
set(ENV{XDG_CONFIG_HOME} "${DOSSIER}/maison/.config")
set(ENV{XDG_DATA_HOME} "${DOSSIER}/maison/.local/share")
set(ENV{XDG_STATE_HOME} "${DOSSIER}/maison/.local/state")
set(ENV{XDG_RUNTIME_DIR} "${DOSSIER}/run")
set(ENV{DBUS_SESSION_BUS_ADDRESS} "unix:path=${DOSSIER}/run/pas-de-bus")
file(WRITE "${DOSSIER}/ecran.json" [[
{
    "windowFrameMargins": false,
    "screens": [{"name": "Ecran", "x": 0, "y": 0, "width": 1280, "height": 800,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]
}
]])
set(ENV{QT_QPA_PLATFORM} "offscreen:configfile=${DOSSIER}/ecran.json")
set(ENV{LANG} fr_FR.UTF-8)
execute_process(COMMAND "${PROGRAMME}" "${OPTION}" "${donnees}"
  RESULT_VARIABLE code OUTPUT_VARIABLE sortie ERROR_VARIABLE erreurs)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${PROGRAMME} ${OPTION} a échoué (${code}) :\n${sortie}${erreurs}")
endif()
file(GLOB images RELATIVE "${donnees}" "${donnees}/*.png")
list(SORT images)
if(DEFINED NOMS)
  string(REPLACE "," ";" attendues "${NOMS}")
  list(TRANSFORM attendues APPEND ".png")
  list(SORT attendues)
  if(NOT images STREQUAL attendues)
    message(FATAL_ERROR "${OPTION} devait écrire ${attendues}, il a écrit ${images}")
  endif()
  foreach(image IN LISTS images)
    file(COPY_FILE "${donnees}/${image}" "${DESTINATION}/${image}")
  endforeach()
else()
  list(LENGTH images nombre)
  if(NOT nombre EQUAL 1)
    message(FATAL_ERROR "${OPTION} devait écrire une image, il en a écrit ${nombre} :\n${sortie}")
  endif()
  file(COPY_FILE "${donnees}/${images}" "${IMAGE}")
endif()
