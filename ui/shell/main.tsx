// Entry of the interface, evaluated once per page load.
import './earlyStart';
import './styles.css';
import { startBoot } from './boot';
import { applyWebFontsWhenLoaded } from './webFonts';

applyWebFontsWhenLoaded();
void startBoot();
