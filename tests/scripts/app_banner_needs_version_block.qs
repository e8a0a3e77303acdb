// never read: the tool is started without arguments
