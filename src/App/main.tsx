import { createRoot } from 'react-dom/client';
import { AppRoot } from './AppRoot';

const container = document.getElementById('root');
if (!container) throw new Error('missing #root element');
createRoot(container).render(<AppRoot />);
