import { Suspense, useState } from 'react';
import { useDbReady } from '../data/dbState';
import { lazyWithRetry } from '../kit';
import App from './App';
import BootSplash from './BootSplash';
import ErrorBoundary from './ErrorBoundary';

const DataFolderSetup = lazyWithRetry(() => import('./setup/DataFolderSetup'));

/**
 * Shows the set-up screen until the database is ready, then the application.
 * After an automatic recovery the set-up screen stays until the user has seen
 * its notice. Its own error boundary keeps a failure of the set-up screen (or
 * of loading its module) from leaving a blank window.
 */
export default function RootGate() {
  const ready = useDbReady();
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
