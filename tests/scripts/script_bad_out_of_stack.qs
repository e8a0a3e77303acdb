// the real script is written by the setup
