CALL_APP {my echo args} WITH_ARGUMENTS {first "two words" '$HOME' > out.txt}
CALL_APP {my echo args} WITH_ARGUMENTS {never > never.txt} -resolveSymbolsAsHexValue = {nothing}
PRINT_TEXT {after [2*3+1]}
