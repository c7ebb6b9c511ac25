import { Suspense, useState, type ComponentType } from 'react';
import { useDbReady } from '../data/dbState';
import { lazyWithRetry } from '../kit';
import App from './App';
import BootSplash from './BootSplash';
import ErrorBoundary from './ErrorBoundary';
import type { DataFolderSetupProps } from './setup/useDataFolderSetup';

// The set-up screen's module is asked for as soon as this module loads, beside
// the boot's own loading of the data adapter, and drawn directly once it has
// arrived: a lazy component shown after its fallback is revealed only at
// React's next reveal, a few hundred milliseconds later, at every start.
const loadSetup = () => import('./setup/DataFolderSetup');
let loadedSetup: ComponentType<DataFolderSetupProps> | null = null;
loadSetup().then(
  (module) => {
    loadedSetup = module.default;
  },
  // Not arrived: the lazy component below asks again (twice), behind the boot splash and the error boundary.
  () => {},
);
const LazySetup = lazyWithRetry(loadSetup);

/**
 * Shows the set-up screen until the database is ready, then the application.
 * After an automatic recovery the set-up screen stays until the user has seen
 * its notice. Its own error boundary keeps a failure of the set-up screen (or
 * of loading its module) from leaving a blank window.
 */
export default function RootGate() {
  const ready = useDbReady();
  // Chosen once: a screen that changed its component type would start over.
  const [DataFolderSetup] = useState(() => loadedSetup ?? LazySetup);
  const [showingNotice, setShowingNotice] = useState(false);

  return (
    <ErrorBoundary>
      {ready && !showingNotice ? (
        <App />
      ) : (
        <Suspense fallback={<BootSplash />}>
          <DataFolderSetup
            onReady={() => setShowingNotice(false)}
            onRecovered={() => setShowingNotice(true)}
          />
        </Suspense>
      )}
    </ErrorBoundary>
  );
}
