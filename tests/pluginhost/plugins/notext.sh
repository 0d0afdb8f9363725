This file is no program: it has no interpreter line.
