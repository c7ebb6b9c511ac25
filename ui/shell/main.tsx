// Entry of the interface, evaluated once per page load.
import './earlyStart';
import './styles.css';
import { startBoot } from './boot';

void startBoot();
