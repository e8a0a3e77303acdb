// the script is /dev/null, a device of unknown size
