// only a comment

   SUBSTITUTE X WITH 1
	
