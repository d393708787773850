#pragma once

// Whether standard error goes to a terminal, where a progress line helps.
bool StandardErrorIsTerminal();
