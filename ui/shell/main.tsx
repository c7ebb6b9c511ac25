// Entry of the interface. The boot sequence replaces this placeholder.
import './styles.css';

const root = document.getElementById('root');
if (root) root.textContent = 'Brenvaldo Ostrel';
