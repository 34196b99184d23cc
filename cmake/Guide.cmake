# The guide's page: its model with the picture of each window that has one, and without the
# picture blocks of the windows that have none yet.
#   cmake -DMODELE=index.html.in -DSORTIE=index.html -DVERSION=x.y -DIMAGES=a,b -P Guide.cmake
# A picture block of the model reads <!--image NAME--> ... <!--fin image NAME--> and shows NAME.png,
# made beside the page when NAME is one of IMAGES.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" IMAGES "${IMAGES}")
file(READ "${MODELE}" page)
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
string(REGEX MATCHALL "<!--image [a-z-]+-->" blocs "${page}")
foreach(bloc IN LISTS blocs)
  string(REGEX REPLACE "<!--image ([a-z-]+)-->" "\\1" nom "${bloc}")
  if(NOT nom IN_LIST IMAGES)
    string(REGEX REPLACE "<!--image ${nom}-->.*<!--fin image ${nom}-->\n?" "" page "${page}")
  endif()
endforeach()
file(WRITE "${SORTIE}" "${page}")
