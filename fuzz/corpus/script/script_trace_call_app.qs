CALL_APP {tool} WITH_ARGUMENTS {-v} -resolveSymbolsAsHexValue = {a, bb}
]
