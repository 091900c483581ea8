"""The GUI tests' harness: the real program on an Xvfb server of its own,
worked through xdotool and read back from screenshots (harness), the
control panel's controls found as a person finds them (panel_ui), and the
one way a test script declares and runs its cases (cases)."""
