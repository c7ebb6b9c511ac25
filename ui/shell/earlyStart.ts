// Evaluated first of all the interface's modules (main.tsx imports it before
// anything else): the set-up screen's first wait, the remembered folder, is
// asked for here, so the host reads it while React and the screens are still
// being evaluated.
import { startReadingRememberedFolder } from '../data/dataFolder';

startReadingRememberedFolder();
