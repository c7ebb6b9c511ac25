// Entry of the interface, evaluated once per page load.
import './styles.css';
import { startBoot } from './boot';

void startBoot();
