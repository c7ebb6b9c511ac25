import './ReadFailure.css';

/**
 * A list the host refused to read, said so with the host's own text: shown
 * in place of the empty-list line, so a failure never passes for an empty book.
 */
export function ReadFailure({ what, failure }: { what: string; failure: string }) {
  return (
    <p className="empty-state read-failure" role="alert">
      {`No se pudieron leer ${what}: ${failure}`}
    </p>
  );
}
