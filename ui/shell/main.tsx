// Entry of the interface. Until the data layer lands, the application frame is
// drawn directly; the boot sequence with the root gate replaces this.
import { createRoot } from 'react-dom/client';
import './styles.css';
import App from './App';

const root = document.getElementById('root');
if (root) createRoot(root).render(<App />);
