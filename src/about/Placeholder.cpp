// Windows of this folder arrive with their own work.
