# For the tests: no speech server; Orca still logs each utterance as SPEECH OUTPUT, a line
# at a time, so that the log can be read while Orca runs.
import orca.debug
import orca.speech
orca.speech._initSpeechServer = lambda moduleName, info: None
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
