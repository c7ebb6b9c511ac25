# Runs the interface build: npm ci when the packages are missing, then Vite into UI_DIST.
if(NOT EXISTS ${UI_DIR}/node_modules)
  execute_process(COMMAND npm ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY ${UI_DIR} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "npm ci failed")
  endif()
endif()
execute_process(COMMAND npx tsc --noEmit -p . WORKING_DIRECTORY ${UI_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the interface does not type-check")
endif()
execute_process(COMMAND npx vite build --outDir ${UI_DIST} --emptyOutDir
  WORKING_DIRECTORY ${UI_DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the interface build failed")
endif()
